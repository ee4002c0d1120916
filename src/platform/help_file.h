#pragma once
// The help file (trivanto.hlp): topics by number, each with its window name, title, index
// keywords and a body in the help markup. The build's help compiler writes it from readable
// sources; the viewer reads it. The layout is described in data/help/README.md.
//
// Markup of a body (shared by the sources and the file):
//   blocks are separated by blank lines;
//   "## text" is a heading, "- text" a list item, "| a | b |" a table row;
//   any other run of lines is a paragraph (lines indented under a list item continue it);
//   inline: "**text**" bold, "[[id]]" a link to a topic shown by its title, "[[id|text]]"
//   a link with its own text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

constexpr int kFirstHelpTopicId = 1;
constexpr int kLastHelpTopicId = 65535;
constexpr size_t kMaxHelpTopics = 20000;
constexpr size_t kMaxHelpTitle = 200;
constexpr size_t kMaxHelpKeywords = 4000;
constexpr size_t kMaxHelpBody = 1 << 20;
constexpr size_t kMaxHelpFileSize = 32u << 20;

struct HelpTopic {
  int id = 0;
  std::string window;                 // "proc", "rules", ...: where it opens by default
  std::string title;                  // one line
  std::vector<std::string> keywords;  // index entries besides the title
  std::string body;                   // markup
};

struct HelpFileData {
  int contents = 0;                // the topic that Contents opens
  std::vector<HelpTopic> topics;   // by ascending id
  const HelpTopic* Find(int id) const;
};

// A window name: 1 to 8 lower-case letters.
bool ValidHelpWindowName(const std::string& name);

// The bytes of the file. The data must be valid (CheckHelpTopics without errors).
std::string EncodeHelpFile(const HelpFileData& data);
// Reads a whole file; on damage, nullopt and a short description of the fault.
std::optional<HelpFileData> DecodeHelpFile(const std::string& bytes, std::string* error);

// The topic ids that a body links to, in order of appearance (with repeats).
std::vector<int> HelpLinkTargets(const std::string& body);

// Checks a set of topics as the compiler and the reader require it: ids in range and unique,
// window names, titles and keywords of one line within their limits, every link to an existing
// topic, and the contents topic present. Appends one message per fault; true when none.
bool CheckHelpTopics(const HelpFileData& data, std::vector<std::string>& errors);

// One readable topic source (data/help/*.topic): header lines "Key: value" (Id, Window,
// Title, Keywords separated by ';', Contents: yes), a blank line, then the body. On errors,
// nullopt and "name:line: message" per fault.
std::optional<HelpTopic> ParseHelpSource(const std::string& name, const std::string& text,
                                         bool* isContents, std::vector<std::string>& errors);

// The body as an HTML fragment: every character of the text escaped, links as
// "topic:<id>" anchors titled from the data (a missing target keeps the link, which then opens
// the viewer's missing-topic page).
std::string HelpBodyHtml(const std::string& body, const HelpFileData& data);
// A whole page for the viewer: title heading and body.
std::string HelpTopicHtml(const HelpTopic& topic, const HelpFileData& data);
// The page shown for an id the file does not hold.
std::string MissingHelpTopicHtml(int id);

}  // namespace platform
