/*
 * Tests the help file from its source text to the finished HTML: parsing a topic source, checking
 * a set of topics, encoding and decoding the file, and rendering topic bodies. They start mostly
 * from SmallHelp, a valid set of five topics, and change one detail at a time. The decoder
 * compares a check sum, so damage meant for a later check must go through WithFreshCheckSum first.
 * Failures are matched by a part of their message, which ties each case to the check that should
 * refuse it.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/help_file.h"
#include "platform/help_fixture.h"

using namespace platform;
using help_fixture::SmallHelp;
using help_fixture::Topic;
using help_fixture::WithFreshCheckSum;

namespace {

TEST(HelpFile, EncodesAndReadsBack) {
  HelpFileData d = SmallHelp();
  d.topics[1].title = "Customize \xe9t\xe9";  // Latin-1 text passes as it is
  // A carriage return inside a body belongs to the text and must come back unchanged, with no
  // line-end conversion on the way.
  d.topics[2].body += "\r\nline with a CR";
  std::string error;
  auto back = DecodeHelpFile(EncodeHelpFile(d), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->contents, 1);
  ASSERT_EQ(back->topics.size(), d.topics.size());
  for (size_t i = 0; i < d.topics.size(); ++i) {
    EXPECT_EQ(back->topics[i].id, d.topics[i].id);
    EXPECT_EQ(back->topics[i].window, d.topics[i].window);
    EXPECT_EQ(back->topics[i].title, d.topics[i].title);
    EXPECT_EQ(back->topics[i].keywords, d.topics[i].keywords);
    EXPECT_EQ(back->topics[i].body, d.topics[i].body);
  }
  ASSERT_TRUE(back->Find(3002));
  EXPECT_EQ(back->Find(3002)->title, "Klondike");
  EXPECT_FALSE(back->Find(3003));
}

TEST(HelpFile, WritesTopicsInIdOrder) {
  HelpFileData d = SmallHelp();
  std::swap(d.topics[0], d.topics[4]);
  // The topics go in unsorted and come out sorted. The decoder refuses descending ids, so the
  // encoder has to do the sorting. A null error pointer is accepted too.
  auto back = DecodeHelpFile(EncodeHelpFile(d), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->topics.front().id, 1);
  EXPECT_EQ(back->topics.back().id, 4014);
}

// Each damage gives a message and no data; the file is otherwise the small one.
TEST(HelpFile, RefusesDamagedFiles) {
  const std::string good = EncodeHelpFile(SmallHelp());
  // Changes the first match and renews the check sum, so that the decoder gets past that and meets
  // the intended fault. A pattern that is no longer in the file fails the test instead of silently
  // passing an undamaged file on.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    size_t p = s.find(from);
    EXPECT_NE(p, std::string::npos) << from;
    if (p != std::string::npos) s.replace(p, from.size(), to);
    return WithFreshCheckSum(s);
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  std::string flipped = good;
  // Same length, one other letter, and the check sum left stale: the layout stays readable, so
  // only the sum can give this change away.
  flipped[good.find("alternating")] = 'A';
  HelpFileData noContents = SmallHelp();
  noContents.contents = 2;
  // The cuts are left without a mended sum because the end line that holds it is gone. Cutting
  // before topic 3002 leaves topics 1, 1019 and 3001, hence "3 of 5". In the zero-byte case the
  // length 13 is given explicitly, since a plain C string would end at the zero, and the body
  // keeps its stated length.
  const Case cases[] = {
      {"empty", "", "not a help file"},
      {"another file", "MZ\x90\0\3\0\0\0", "not a help file"},
      {"a changed byte", flipped, "check sum"},
      {"cut in a topic", good.substr(0, good.find("alternating")), "text of topic 3001 is cut short"},
      {"cut after a topic", good.substr(0, good.find("topic 3002")), "ends after 3 of 5 topics"},
      {"cut before the end line", good.substr(0, good.rfind("end ")), "end line"},
      {"bytes after the end", good + "x", "end line"},
      {"a huge count", replaced("topics 5", "topics 99999999999"), "topic count"},
      {"more topics than held", replaced("topics 5", "topics 6"), "a topic heading was expected"},
      {"a length past the end", replaced("topic 4014 proc 8 4 ", "topic 4014 proc 8 4000 "), "cut short"},
      {"a negative length", replaced("topic 4014 proc 8 ", "topic 4014 proc -8 "), "bad number"},
      {"ids out of order", replaced("topic 3002 ", "topic 3000 "), "out of order"},
      {"a bad window", replaced("topic 3002 rules", "topic 3002 RULES"), "window name"},
      {"a zero byte", replaced("Seven columns.", std::string("Seven\0columns", 13) + "."), "zero byte"},
      {"no contents topic", EncodeHelpFile(noContents), "contents topic 2"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeHelpFile(c.bytes, &error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
}

// Random damage, with and without a mended check sum (so that the checks behind it are reached):
// every read ends with data or a message, and whatever is read renders.
TEST(HelpFile, SurvivesRandomDamage) {
  const std::string good = EncodeHelpFile(SmallHelp());
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 rng(20261219);
  int decoded = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string s = good;
    int edits = 1 + int(rng() % 4);
    // Erasing or cutting can leave nothing, and the remainder by s.size() would then divide by
    // zero.
    for (int e = 0; e < edits && !s.empty(); ++e) {
      size_t at = rng() % s.size();
      switch (rng() % 4) {
        case 0: s[at] = char(rng()); break;
        case 1: s.erase(at, 1 + rng() % 8); break;
        // Inserts one to three copies of a character that carries meaning in the file or its
        // markup: digits for ids and lengths, line ends, and the signs for links, tables, bold
        // text and headings.
        case 2: s.insert(at, std::string(1 + rng() % 3, char("0123456789 \n|[]*#"[rng() % 17]))); break;
        case 3: s.resize(at); break;
      }
    }
    // Odd rounds get a valid sum and so exercise the parser; even rounds keep the stale one. If
    // the damage has removed the end line, the helper returns the bytes as they are.
    if (round % 2) s = WithFreshCheckSum(s);
    std::string error;
    auto d = DecodeHelpFile(s, &error);
    if (!d) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    ++decoded;
    for (const HelpTopic& t : d->topics) {
      std::string html = HelpTopicHtml(t, *d);
      EXPECT_EQ(html.find("<script"), std::string::npos);
    }
  }
  EXPECT_GT(decoded, 0);  // some damage leaves a readable file (a changed letter of a text)
}

TEST(HelpMarkup, BlocksAndInlineMarks) {
  HelpFileData d = SmallHelp();
  // A single line end joins lines with a space and a blank line ends the block. An indented line
  // continues its list item, and a link without its own text takes the title of its target, here
  // inside a table cell.
  std::string html = HelpBodyHtml(
      "First line\njoined.\n\n## Heading\n- one\n  continued\n- two **bold**\n\n| **F2** | [[4014]] |\n| F7 | x |",
      d);
  EXPECT_NE(html.find("<p>First line joined.</p>"), std::string::npos) << html;
  EXPECT_NE(html.find("<h2>Heading</h2>"), std::string::npos);
  EXPECT_NE(html.find("<li>one continued</li>"), std::string::npos);
  EXPECT_NE(html.find("<li>two <b>bold</b></li>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td><b>F2</b></td><td><a href=\"topic:4014\">New game</a></td></tr>"), std::string::npos);
  EXPECT_NE(html.find("<tr><td>F7</td><td>x</td></tr>"), std::string::npos);
}

TEST(HelpMarkup, LinksAndEscapes) {
  HelpFileData d = SmallHelp();
  struct Case {
    const char* body;
    const char* html;
  };
  // Malformed links stay as literal text: no number, 0, a number above 65535, an empty label after
  // the bar, or no closing brackets. An unknown but well-formed id still becomes a link. Latin-1
  // bytes turn into numeric references, so 0xE9 gives 233, and an unclosed bold mark is closed at
  // the end.
  const Case cases[] = {
      {"[[3001]]", "<a href=\"topic:3001\">Freecell</a>"},
      {"[[3002|the <rules>]]", "<a href=\"topic:3002\">the &lt;rules&gt;</a>"},
      {"[[9999]]", "<a href=\"topic:9999\">topic 9999</a>"},  // opens the missing-topic page
      {"[[abc]] [[0]] [[70000]] [[12|]] [[3001", "[[abc]] [[0]] [[70000]] [[12|]] [[3001"},
      {"<script>alert(1)</script> & \"q\"", "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;q&quot;"},
      {"caf\xe9", "caf&#233;"},
      {"**open bold", "<b>open bold</b>"},
      {"<a href=\"file:///etc/passwd\">x</a>", "&lt;a href=&quot;file:///etc/passwd&quot;&gt;x&lt;/a&gt;"},
  };
  for (const Case& c : cases) EXPECT_NE(HelpBodyHtml(c.body, d).find(c.html), std::string::npos) << c.body << "\n" << HelpBodyHtml(c.body, d);
  // Targets come in text order with repeats kept, and the malformed link is skipped; removing
  // duplicates is left to the caller.
  EXPECT_EQ(HelpLinkTargets("[[1]] x [[3001|a]] [[bad]] [[1]]"), (std::vector<int>{1, 3001, 1}));
  EXPECT_NE(MissingHelpTopicHtml(9999).find("no topic 9999"), std::string::npos);
  std::string page = HelpTopicHtml(d.topics[4], d);
  EXPECT_NE(page.find("<title>New game</title>"), std::string::npos);
  EXPECT_NE(page.find("<h1>New game</h1>"), std::string::npos);
}

TEST(HelpTopics, CheckFindsBrokenLinksDuplicatesAndMissingContents) {
  std::vector<std::string> errors;
  EXPECT_TRUE(CheckHelpTopics(SmallHelp(), errors));
  EXPECT_TRUE(errors.empty());

  // Collects several independent faults in one set of topics. One call has to report them all, so
  // a help author need not mend and rerun for each.
  HelpFileData d = SmallHelp();
  d.topics[2].body += " [[4015]] [[4015]]";
  d.topics.push_back(Topic(1019, "proc", "Customize again", ""));
  d.topics.push_back(Topic(70, "Proc", "Bad window", ""));
  d.topics.push_back(Topic(71, "proc", "", ""));
  // A semicolon separates keywords in the topic source, so one inside an index entry could not be
  // written there.
  d.topics.push_back(Topic(72, "proc", "Bad keyword", "", {"a;b"}));
  d.contents = 5;
  EXPECT_FALSE(CheckHelpTopics(d, errors));
  std::string all;
  for (const std::string& e : errors) all += e + "\n";
  EXPECT_NE(all.find("topic 3001 links to topic 4015, which does not exist"), std::string::npos) << all;
  // Equal first and last positions mean a single occurrence, although the body links to the
  // missing topic twice.
  EXPECT_EQ(all.find("4015"), all.rfind("4015"));  // one message per missing target
  EXPECT_NE(all.find("topic 1019 is defined twice"), std::string::npos) << all;
  EXPECT_NE(all.find("topic 70: the window name"), std::string::npos) << all;
  EXPECT_NE(all.find("topic 71: the title"), std::string::npos) << all;
  EXPECT_NE(all.find("topic 72: the index entry"), std::string::npos) << all;
  EXPECT_NE(all.find("the contents topic 5 does not exist"), std::string::npos) << all;
}

TEST(HelpSource, ReadsHeaderAndBody) {
  std::vector<std::string> errors;
  bool contents = false;
  // The source mixes CRLF and LF line ends and writes one key in lower case. The empty entry
  // between the two semicolons is dropped, and blank lines around the body are trimmed while the
  // one inside it stays.
  auto t = ParseHelpSource("a.topic",
                           "Id: 4014\r\ntitle: New game\nKeywords: New game; Deal ;; F2\nContents: yes\n\n\n"
                           "Body one.\n\n- item\n\n",
                           &contents, errors);
  ASSERT_TRUE(t) << (errors.empty() ? "" : errors[0]);
  EXPECT_TRUE(contents);
  EXPECT_EQ(t->id, 4014);
  // No Window header was given, so this is the default.
  EXPECT_EQ(t->window, "proc");
  EXPECT_EQ(t->title, "New game");
  EXPECT_EQ(t->keywords, (std::vector<std::string>{"New game", "Deal", "F2"}));
  EXPECT_EQ(t->body, "Body one.\n\n- item");
}

TEST(HelpSource, RefusesFaultyHeaders) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages start with file name and line. A repeated key is reported at its second place and
  // names the first, and keys appear in lower case however they were written.
  const Case cases[] = {
      {"Title: x\n\nbody", "a.topic:1: missing required header \"Id:\""},
      {"Id: 12\n\nbody", "missing required header \"Title:\""},
      {"Id: 0\nTitle: x\n", "a.topic:1: Id must be a number from 1 to 65535"},
      {"Id: 12a\nTitle: x\n", "Id must be a number"},
      {"Id: 12\nTitle: x\nId: 13\n", "a.topic:3: \"id\" given twice (first on line 1)"},
      {"Id: 12\nTitle: x\nColour: red\n", "a.topic:3: unknown header key \"colour\""},
      {"Id: 12\nTitle: x\nWindow: Rules\n", "Window must be 1 to 8 lower-case letters"},
      {"Id: 12\nTitle: x\nContents: no\n", "Contents takes only the value \"yes\""},
      {"Id: 12\nTitle: x\nno colon here\n", "a.topic:3: expected \"Key: value\""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> errors;
    // The contents pointer may be null, even for the case that has a Contents header.
    EXPECT_FALSE(ParseHelpSource("a.topic", c.text, nullptr, errors)) << c.text;
    std::string all;
    for (const std::string& e : errors) all += e + "\n";
    EXPECT_NE(all.find(c.message), std::string::npos) << c.text << "\n" << all;
  }
}

}  // namespace
