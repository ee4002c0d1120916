/*
 * Reads, checks, writes and renders a numbered set of help topics. ParseHelpSource turns one
 * readable source into a topic, CheckHelpTopics judges the whole set with its links, and
 * EncodeHelpFile writes it as length-prefixed records closed by a checksum. DecodeHelpFile takes
 * those bytes apart again and returns data only when its checks have all passed. CheckTopicFields
 * serves both directions, so a topic's limits are stated once. The HTML functions build pages from
 * the topics and get link titles through Find, which needs ascending ids.
 */
#include "platform/help_file.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "platform/text.h"

namespace platform {

namespace {

const char kMagic[] = "MIRTELLO HELP 1";

// The 32-bit FNV-1a hash of the first count bytes; count must not exceed bytes.size(). The
// multiplication wraps modulo 2^32 as the algorithm requires. Writer and reader share this
// function, so changing it makes existing files fail the checksum test.
uint32_t Fnv1a(const std::string& bytes, size_t count) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < count; ++i) {
    // The cast keeps byte 0xE9 at 233; a signed char would be sign-extended and disturb the upper
    // 24 bits of h as well.
    h ^= uint8_t(bytes[i]);
    h *= 16777619u;
  }
  return h;
}

std::string Hex8(uint32_t v) {
  // Eight digits and the terminating zero. The padding matters because DecodeHelpFile compares
  // checksums as text: 0x1a2b is written 00001a2b.
  char buf[9];
  std::snprintf(buf, sizeof buf, "%08x", unsigned(v));
  return buf;
}

// One line of printable Latin-1 text (no control characters).
bool OneLine(const std::string& s) {
  // An empty string passes, so callers test for that themselves. Bytes from 128 up pass too, as
  // the cast stops them from looking negative.
  return std::all_of(s.begin(), s.end(), [](char c) {
    auto u = uint8_t(c);
    return u >= 32 && u != 127;
  });
}

std::string TrimBlanks(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// Digits only, at most max; no sign, no blanks.
std::optional<uint64_t> Unsigned(const std::string& s, uint64_t max) {
  // Ten digits make at most 9,999,999,999, so v cannot overflow 64 bits before it is compared with
  // max.
  if (s.empty() || s.size() > 10) return std::nullopt;
  uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + uint64_t(c - '0');
  }
  if (v > max) return std::nullopt;
  return v;
}

// Only the space separates fields, and runs of spaces give no empty field. An empty window name in
// a topic heading thus leaves five fields instead of six, and DecodeHelpFile rejects the line.
std::vector<std::string> SplitBlanks(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// The fields of one topic, checked for the file and for the compiler alike.
void CheckTopicFields(const HelpTopic& t, std::vector<std::string>& errors) {
  std::string who = "topic " + std::to_string(t.id);
  if (t.id < kFirstHelpTopicId || t.id > kLastHelpTopicId)
    errors.push_back(who + ": the id must lie from " + std::to_string(kFirstHelpTopicId) + " to " +
                     std::to_string(kLastHelpTopicId));
  if (!ValidHelpWindowName(t.window))
    errors.push_back(who + ": the window name \"" + t.window + "\" is not 1 to 8 lower-case letters");
  if (t.title.empty() || t.title.size() > kMaxHelpTitle || !OneLine(t.title))
    errors.push_back(who + ": the title must be one line of 1 to " + std::to_string(kMaxHelpTitle) + " characters");
  size_t keywordBytes = 0;
  for (const std::string& k : t.keywords) {
    // Each entry counts one byte more for the '\n' of JoinKeywords. "ab" and "cde" count 3 + 4 = 7
    // although the joined text has 6 bytes, so a set that passes here also keeps the length limit
    // in DecodeHelpFile.
    keywordBytes += k.size() + 1;
    if (k.empty() || !OneLine(k) || k.find(';') != std::string::npos)
      errors.push_back(who + ": the index entry \"" + k + "\" must be one line without ';'");
  }
  if (keywordBytes > kMaxHelpKeywords) errors.push_back(who + ": too many index entries");
  if (t.body.size() > kMaxHelpBody) errors.push_back(who + ": the text is too long");
}

std::string JoinKeywords(const std::vector<std::string>& keywords) {
  std::string out;
  for (size_t i = 0; i < keywords.size(); ++i) out += (i ? "\n" : "") + keywords[i];
  return out;
}

// A link "[[id]]" or "[[id|text]]" at pos; end is the index after "]]".
bool ParseLink(const std::string& s, size_t pos, int* id, std::string* text, size_t* end) {
  // pos must not lie beyond the end of s, or compare throws. On failure the outputs stay
  // untouched.
  if (s.compare(pos, 2, "[[") != 0) return false;
  size_t close = s.find("]]", pos + 2);
  if (close == std::string::npos) return false;
  // For "[[12|Fees]]" at position 0, close is 9, inner is "12|Fees", bar is 2 and *end becomes 11.
  std::string inner = s.substr(pos + 2, close - pos - 2);
  size_t bar = inner.find('|');
  // Without a bar, npos makes substr take all of inner. Unsigned accepts no blanks, so "[[ 12 ]]"
  // is not a link.
  auto number = Unsigned(inner.substr(0, bar), kLastHelpTopicId);
  if (!number || *number < uint64_t(kFirstHelpTopicId)) return false;
  std::string label = bar == std::string::npos ? std::string() : inner.substr(bar + 1);
  // An empty label tells InlineHtml to use the target's title, which is right for "[[12]]";
  // "[[12|]]" is refused instead of being taken for the same thing.
  if (bar != std::string::npos && TrimBlanks(label).empty()) return false;
  *id = int(*number);
  *text = label;
  *end = close + 2;
  return true;
}

// Writes pure ASCII. A Latin-1 byte equals its Unicode code, so 0xE9 becomes a numeric reference
// to 233. Control characters, tabs included, become a space.
void AppendEscaped(std::string& out, const std::string& text) {
  for (char c : text) {
    auto u = uint8_t(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        if (u >= 128) out += "&#" + std::to_string(u) + ";";
        else if (u < 32 || u == 127) out += ' ';
        else out += c;
    }
  }
}

// Inline markup of one block's text.
std::string InlineHtml(const std::string& text, const HelpFileData& data) {
  std::string out;
  bool bold = false;
  size_t i = 0;
  // At each position the bold mark is tried first, then a link, and otherwise one character is
  // copied. A link's label is only escaped, so "**" inside it appears as typed.
  while (i < text.size()) {
    int id = 0;
    std::string label;
    size_t end = 0;
    if (text.compare(i, 2, "**") == 0) {
      out += bold ? "</b>" : "<b>";
      bold = !bold;
      i += 2;
    } else if (ParseLink(text, i, &id, &label, &end)) {
      if (label.empty()) {
        // The target can be missing even in a decoded file, because DecodeHelpFile does not check
        // links.
        const HelpTopic* target = data.Find(id);
        label = target ? target->title : "topic " + std::to_string(id);
      }
      out += "<a href=\"topic:" + std::to_string(id) + "\">";
      AppendEscaped(out, label);
      out += "</a>";
      i = end;
    } else {
      AppendEscaped(out, std::string(1, text[i]));
      ++i;
    }
  }
  // An unpaired "**" would otherwise leave the element open past the end of this block.
  if (bold) out += "</b>";
  return out;
}

std::vector<std::string> BodyLines(const std::string& body) {
  std::vector<std::string> lines;
  size_t pos = 0;
  // With <=, "a\nb\n" gives "a", "b" and an empty line, and an empty text gives one empty line.
  // After the last line pos is size() + 1, which ends the loop.
  while (pos <= body.size()) {
    size_t nl = body.find('\n', pos);
    if (nl == std::string::npos) nl = body.size();
    std::string line = body.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = nl + 1;
  }
  return lines;
}

bool IsBlank(const std::string& line) { return TrimBlanks(line).empty(); }
bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// "| a | b |" loses its outer bars and gives "a" and "b". Two bars in a row inside the row give an
// empty cell, so later columns keep their place.
std::vector<std::string> TableCells(const std::string& row) {
  std::string inner = TrimBlanks(row);
  if (!inner.empty() && inner.front() == '|') inner.erase(0, 1);
  if (!inner.empty() && inner.back() == '|') inner.pop_back();
  std::vector<std::string> cells;
  size_t pos = 0;
  while (true) {
    size_t bar = inner.find('|', pos);
    cells.push_back(TrimBlanks(inner.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos)));
    if (bar == std::string::npos) break;
    pos = bar + 1;
  }
  return cells;
}

}  // namespace

const HelpTopic* HelpFileData::Find(int id) const {
  // A binary search, correct only while topics ascends by id. DecodeHelpFile enforces that order;
  // data built elsewhere must be sorted before it is used here. The pointer refers into topics and
  // lasts only as long as that vector is unchanged.
  auto it = std::lower_bound(topics.begin(), topics.end(), id,
                             [](const HelpTopic& t, int v) { return t.id < v; });
  return it != topics.end() && it->id == id ? &*it : nullptr;
}

bool ValidHelpWindowName(const std::string& name) {
  return !name.empty() && name.size() <= 8 &&
         std::all_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string EncodeHelpFile(const HelpFileData& data) {
  // Sorting pointers lets the caller's topics come in any order without being moved or copied.
  // DecodeHelpFile refuses ids that do not ascend.
  std::vector<const HelpTopic*> order;
  for (const HelpTopic& t : data.topics) order.push_back(&t);
  std::sort(order.begin(), order.end(), [](const HelpTopic* a, const HelpTopic* b) { return a->id < b->id; });
  std::string out = std::string(kMagic) + "\n";
  out += "contents " + std::to_string(data.contents) + "\n";
  out += "topics " + std::to_string(order.size()) + "\n";
  for (const HelpTopic* t : order) {
    std::string keywords = JoinKeywords(t->keywords);
    // Lengths are in bytes and needed because title, keywords and body follow without separators.
    // Title "Fees", entries "cost" and "price" and a 12-byte body give "4 10 12", the 10 including
    // the '\n' between the entries.
    out += "topic " + std::to_string(t->id) + " " + t->window + " " + std::to_string(t->title.size()) + " " +
           std::to_string(keywords.size()) + " " + std::to_string(t->body.size()) + "\n";
    out += t->title + keywords + t->body + "\n";
  }
  // The hash is computed before this line is appended, so it covers everything up to "end", the
  // same range DecodeHelpFile hashes.
  out += "end " + Hex8(Fnv1a(out, out.size())) + "\n";
  return out;
}

std::optional<HelpFileData> DecodeHelpFile(const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& m) -> std::optional<HelpFileData> {
    if (error) *error = m;
    return std::nullopt;
  };
  if (bytes.size() > kMaxHelpFileSize) return fail("the file is too large");
  size_t pos = 0;
  int lineNo = 0;
  // The next line without its '\n'; false at the end of the bytes.
  auto nextLine = [&](std::string& line) {
    // Text without a closing '\n' is not a line, so a file cut off inside its end line is reported
    // as lacking it.
    size_t nl = bytes.find('\n', pos);
    if (nl == std::string::npos) return false;
    line = bytes.substr(pos, nl - pos);
    pos = nl + 1;
    ++lineNo;
    return true;
  };
  auto at = [&](const std::string& m) { return "line " + std::to_string(lineNo) + ": " + m; };
  std::string line;
  if (!nextLine(line) || line != kMagic) return fail("it is not a help file of this program");
  HelpFileData data;
  std::vector<std::string> f;
  // nextLine runs first and the size is tested before f[0] is read, so the order of these
  // conditions matters. The count and end lines follow the same pattern.
  if (!nextLine(line) || (f = SplitBlanks(line)).size() != 2 || f[0] != "contents")
    return fail(at("the contents line is missing"));
  auto contents = Unsigned(f[1], kLastHelpTopicId);
  if (!contents) return fail(at("the contents topic is not a topic id"));
  // Zero passes Unsigned but fails the Find test at the end, since CheckTopicFields admits no
  // topic 0.
  data.contents = int(*contents);
  if (!nextLine(line) || (f = SplitBlanks(line)).size() != 2 || f[0] != "topics")
    return fail(at("the topic count is missing"));
  auto count = Unsigned(f[1], kMaxHelpTopics);
  if (!count) return fail(at("the topic count is out of range"));
  for (uint64_t n = 0; n < *count; ++n) {
    if (!nextLine(line)) return fail("the file ends after " + std::to_string(n) + " of " + std::to_string(*count) + " topics");
    f = SplitBlanks(line);
    if (f.size() != 6 || f[0] != "topic") return fail(at("a topic heading was expected"));
    auto id = Unsigned(f[1], kLastHelpTopicId);
    auto titleLen = Unsigned(f[3], kMaxHelpTitle);
    auto keysLen = Unsigned(f[4], kMaxHelpKeywords);
    auto bodyLen = Unsigned(f[5], kMaxHelpBody);
    if (!id || !titleLen || !keysLen || !bodyLen) return fail(at("the topic heading holds a bad number"));
    HelpTopic t;
    t.id = int(*id);
    t.window = f[2];
    // Strictly ascending ids rule out duplicates and give Find the order it needs.
    if (!data.topics.empty() && data.topics.back().id >= t.id)
      return fail(at("topic " + std::to_string(t.id) + " is out of order or repeated"));
    // Each length is already limited, so the sum is at most 200 + 4000 + 1,048,576 = 1,052,776.
    uint64_t total = *titleLen + *keysLen + *bodyLen;
    // The size test includes the closing '\n' and comes first, so bytes[pos + total] is read only
    // inside the string. pos never passes bytes.size(), so the subtraction cannot wrap.
    if (bytes.size() - pos < total + 1 || bytes[pos + total] != '\n')
      return fail(at("the text of topic " + std::to_string(t.id) + " is cut short"));
    t.title = bytes.substr(pos, *titleLen);
    std::string keywords = bytes.substr(pos + *titleLen, *keysLen);
    t.body = bytes.substr(pos + *titleLen + *keysLen, *bodyLen);
    // Title and index entries need no such test, because OneLine rejects control characters in
    // them.
    for (char c : t.body)
      if (c == 0) return fail(at("the text of topic " + std::to_string(t.id) + " holds a zero byte"));
    size_t k = 0;
    // A final '\n' adds no entry, while a doubled one in the middle gives an empty entry that
    // CheckTopicFields reports.
    while (k < keywords.size()) {
      size_t nl = keywords.find('\n', k);
      if (nl == std::string::npos) nl = keywords.size();
      t.keywords.push_back(keywords.substr(k, nl - k));
      k = nl + 1;
    }
    // pos skips the text without nextLine, so its line breaks are counted here and the closing one
    // below: a text with 2 breaks advances lineNo by 3. Otherwise later messages would name the
    // wrong line.
    lineNo += int(std::count(bytes.begin() + long(pos), bytes.begin() + long(pos + total), '\n'));
    pos += total + 1;
    ++lineNo;
    std::vector<std::string> faults;
    CheckTopicFields(t, faults);
    if (!faults.empty()) return fail(at(faults.front()));
    data.topics.push_back(std::move(t));
  }
  // Kept before nextLine moves pos, because the end line is outside the hashed range.
  size_t endStart = pos;
  if (!nextLine(line) || (f = SplitBlanks(line)).size() != 2 || f[0] != "end")
    return fail(at("the end line is missing"));
  if (pos != bytes.size()) return fail(at("bytes follow the end line"));
  if (f[1] != Hex8(Fnv1a(bytes, endStart))) return fail("the check sum does not match: the file is damaged");
  if (!data.Find(data.contents)) return fail("the contents topic " + std::to_string(data.contents) + " is missing");
  return data;
}

std::vector<int> HelpLinkTargets(const std::string& body) {
  std::vector<int> out;
  size_t i = 0;
  while ((i = body.find("[[", i)) != std::string::npos) {
    int id = 0;
    std::string label;
    size_t end = 0;
    if (ParseLink(body, i, &id, &label, &end)) {
      out.push_back(id);
      i = end;
    } else {
      i += 2;
    }
  }
  return out;
}

bool CheckHelpTopics(const HelpFileData& data, std::vector<std::string>& errors) {
  // errors may already hold messages from earlier calls, so only its growth counts as failure.
  size_t before = errors.size();
  if (data.topics.size() > kMaxHelpTopics) errors.push_back("too many topics");
  // Filled completely before links are examined, so a topic may link to a later one. Unlike Find,
  // the set does not need sorted topics.
  std::set<int> ids;
  for (const HelpTopic& t : data.topics) {
    CheckTopicFields(t, errors);
    if (!ids.insert(t.id).second) errors.push_back("topic " + std::to_string(t.id) + " is defined twice");
  }
  for (const HelpTopic& t : data.topics) {
    // Three links from one body to the missing topic 40 give one message.
    std::set<int> reported;
    for (int target : HelpLinkTargets(t.body))
      if (!ids.count(target) && reported.insert(target).second)
        errors.push_back("topic " + std::to_string(t.id) + " links to topic " + std::to_string(target) +
                         ", which does not exist");
  }
  if (!ids.count(data.contents)) errors.push_back("the contents topic " + std::to_string(data.contents) + " does not exist");
  return errors.size() == before;
}

std::optional<HelpTopic> ParseHelpSource(const std::string& name, const std::string& text, bool* isContents,
                                         std::vector<std::string>& errors) {
  size_t before = errors.size();
  HelpTopic t;
  t.window = "proc";
  if (isContents) *isContents = false;
  std::map<std::string, int> seen;
  std::vector<std::string> lines = BodyLines(text);
  size_t i = 0;
  auto fail = [&](size_t line, const std::string& m) {
    errors.push_back(name + ":" + std::to_string(line + 1) + ": " + m);
  };
  for (; i < lines.size() && !IsBlank(lines[i]); ++i) {
    const std::string& line = lines[i];
    size_t colon = line.find(':');
    if (colon == std::string::npos) {
      fail(i, "expected \"Key: value\" (the header ends with a blank line)");
      continue;
    }
    std::string key = LowerCase(TrimBlanks(line.substr(0, colon)));
    std::string value = TrimBlanks(line.substr(colon + 1));
    // The first value stays in force. Unknown keys are remembered as well, so their second use is
    // reported as a repetition.
    if (seen.count(key)) {
      fail(i, "\"" + key + "\" given twice (first on line " + std::to_string(seen[key] + 1) + ")");
      continue;
    }
    seen[key] = int(i);
    if (key == "id") {
      auto v = Unsigned(value, kLastHelpTopicId);
      if (!v || *v < uint64_t(kFirstHelpTopicId))
        fail(i, "Id must be a number from " + std::to_string(kFirstHelpTopicId) + " to " + std::to_string(kLastHelpTopicId));
      else
        t.id = int(*v);
    } else if (key == "title") {
      t.title = value;
    } else if (key == "window") {
      t.window = value;
      if (!ValidHelpWindowName(value)) fail(i, "Window must be 1 to 8 lower-case letters");
    } else if (key == "keywords") {
      size_t pos = 0;
      // "cost; price;" gives two entries, as blank pieces are dropped.
      while (pos <= value.size()) {
        size_t semi = value.find(';', pos);
        if (semi == std::string::npos) semi = value.size();
        std::string k = TrimBlanks(value.substr(pos, semi - pos));
        if (!k.empty()) t.keywords.push_back(k);
        pos = semi + 1;
      }
    } else if (key == "contents") {
      if (value != "yes") fail(i, "Contents takes only the value \"yes\"");
      else if (isContents) *isContents = true;
    } else {
      fail(i, "unknown header key \"" + key + "\"");
    }
  }
  if (!seen.count("id")) fail(0, "missing required header \"Id:\"");
  if (!seen.count("title") || t.title.empty()) fail(0, "missing required header \"Title:\"");
  // Blank lines around the body are dropped and the rest is joined with '\n', none after the last
  // line. BodyLines has removed each '\r', so both styles of line ending give the same body.
  size_t start = i;
  while (start < lines.size() && IsBlank(lines[start])) ++start;
  size_t end = lines.size();
  while (end > start && IsBlank(lines[end - 1])) --end;
  for (size_t k = start; k < end; ++k) t.body += lines[k] + (k + 1 < end ? "\n" : "");
  if (errors.size() != before) return std::nullopt;
  std::vector<std::string> faults;
  CheckTopicFields(t, faults);
  for (const std::string& m : faults) fail(0, m);
  if (!faults.empty()) return std::nullopt;
  return t;
}

std::string HelpBodyHtml(const std::string& body, const HelpFileData& data) {
  std::string out;
  std::vector<std::string> lines = BodyLines(body);
  // At most one block is open at a time. Paragraphs and list items gather in text and are
  // converted when they end, so bold or a link may run across a line break; headings and table
  // rows are written at once.
  enum class Block { None, Paragraph, List, Table } open = Block::None;
  std::string text;  // the pending paragraph or list item
  auto flushText = [&] {
    if (open == Block::Paragraph) out += "<p>" + InlineHtml(text, data) + "</p>\n";
    // text is empty just after the list was opened; without the test an empty item would be
    // written.
    if (open == Block::List && !text.empty()) out += "<li>" + InlineHtml(text, data) + "</li>\n";
    text.clear();
  };
  auto close = [&] {
    // Pending text must go out before the closing tag, and while open still names the block it
    // belongs to.
    flushText();
    if (open == Block::List) out += "</ul>\n";
    if (open == Block::Table) out += "</table>\n";
    open = Block::None;
  };
  for (const std::string& raw : lines) {
    std::string line = TrimBlanks(raw);
    // Taken from raw, since line has lost its leading blanks.
    bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
    if (line.empty()) {
      close();
    } else if (StartsWith(line, "## ")) {
      close();
      out += "<h2>" + InlineHtml(TrimBlanks(line.substr(3)), data) + "</h2>\n";
    } else if (StartsWith(line, "- ")) {
      if (open != Block::List) {
        close();
        out += "<ul>\n";
        open = Block::List;
      }
      flushText();
      text = TrimBlanks(line.substr(2));
    } else if (line[0] == '|') {
      if (open != Block::Table) {
        close();
        out += "<table cellspacing=\"0\" cellpadding=\"3\">\n";
        open = Block::Table;
      }
      out += "<tr>";
      for (const std::string& cell : TableCells(line)) out += "<td>" + InlineHtml(cell, data) + "</td>";
      out += "</tr>\n";
    } else if (open == Block::List && indented) {
      // Only an indented line continues an item. An unindented one reaches the last branch, which
      // closes the list and starts a paragraph.
      text += " " + line;
    } else if (open == Block::Paragraph) {
      text += " " + line;
    } else {
      close();
      open = Block::Paragraph;
      text = line;
    }
  }
  close();
  return out;
}

std::string HelpTopicHtml(const HelpTopic& topic, const HelpFileData& data) {
  std::string title;
  AppendEscaped(title, topic.title);
  return "<html><head><title>" + title + "</title></head><body><h1>" + title + "</h1>\n" +
         HelpBodyHtml(topic.body, data) + "</body></html>";
}

std::string MissingHelpTopicHtml(int id) {
  // Digits and a possible sign need no escaping. With no data here to give the contents id, the
  // link uses the name "contents", which the viewer resolves.
  std::string n = std::to_string(id);
  return "<html><head><title>Topic not found</title></head><body><h1>Topic not found</h1>\n"
         "<p>The help file has no topic " + n + ". The help file may be from another version of the "
         "program.</p>\n<p><a href=\"topic:contents\">Go to the contents</a></p></body></html>";
}

}  // namespace platform
