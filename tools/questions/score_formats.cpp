/*
 * Renders the top-ten table in four forms: a coloured bulletin, a plain one, JSON and an HTML
 * page. All of them draw on EntriesOf, which drops ranks without a positive score and tidies the
 * names. The two bulletins share one layout and differ in the colour function passed in. They keep
 * names in code page 437, while JSON and HTML convert them to UTF-8 first and then escape them.
 */
#include "tools/questions/score_formats.h"

#include <cstdio>
#include <vector>

#include "door/basic/basic_number.h"
#include "door/terminal/output.h"
#include "game/game_text.h"
#include "platform/text/cp437_utf8.h"
#include "platform/text/printable_text.h"

namespace fenq {

namespace {

constexpr int kNameWidth = 41;

struct Entry {
  int rank;
  std::string name;  // code page 437, control bytes as '?', blanks at its end cut
  std::int32_t score;
};

std::vector<Entry> EntriesOf(const TopTen& table) {
  std::vector<Entry> out;
  for (int i = 0; i < kTopTenRanks; ++i) {
    // The rank comes from the place in the table, so a gap stays a gap: scores of 900, 0 and 300
    // give ranks 1 and 3.
    if (table[i].PlayerScore <= 0) continue;
    std::string name = PrintableText(table[i].PlayerName.str());
    // For a name of nothing but blanks the search gives npos, and npos + 1 wraps to 0, so the
    // whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    out.push_back({i + 1, name, table[i].PlayerScore});
  }
  return out;
}

// A longer text is returned whole, where a bare resize would cut it. Bytes stand for screen
// columns, which holds for code page 437 but not for UTF-8.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string RankText(int rank) {
  // Ranks 1 and 10 give " 1. " and "10. ", four characters both times, which keeps the names in
  // line.
  char text[8];
  std::snprintf(text, sizeof text, "%2d. ", rank);
  return text;
}

// The door's own screen: the blue title bar, the table's title, its rule,
// then one line a rank (the door's table has no rank numbers; a bulletin
// read out of the game wants them). colour gives the ANSI sequence for a PC
// colour, or nothing for the plain bulletin.
template <typename Colour>
std::string Bulletin(const TopTen& table, Colour colour) {
  const std::string crlf = "\r\n";
  std::string out = colour(11, 1) + GameTitleBar + colour(7, 0) + crlf;
  out += colour(12, 0) + std::string(26, ' ') + TopTenTitle + crlf;
  out += colour(10, 0) + TopTenRule + crlf + crlf;
  // In the plain bulletin the score starts after 4 + 41 + 10 = 55 columns. The colour sequences
  // are added outside Padded, since counted as text they would shorten the padding.
  for (const Entry& e : EntriesOf(table))
    out += colour(13, 0) + RankText(e.rank) + colour(11, 0) + Padded(e.name, kNameWidth) + std::string(10, ' ') +
           colour(12, 0) + FormatNumber(e.score) + crlf;
  return out;
}

std::string AnsiBulletin(const TopTen& table) {
  // Cleared first, as the door clears for its table; the colours are put
  // back at the end for whatever the board shows next.
  return "\x1b[0m\x1b[2J\x1b[H" + Bulletin(table, [](int fg, int bg) { return AnsiColor(fg, bg); }) + "\x1b[0m";
}

std::string TextBulletin(const TopTen& table) {
  return Bulletin(table, [](int, int) { return std::string(); });
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20 || b == 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string Json(const TopTen& table) {
  std::vector<Entry> entries = EntriesOf(table);
  if (entries.empty()) return "[]\n";
  std::string out = "[\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    out += "  {\"rank\": " + std::to_string(e.rank) + ", \"name\": " + JsonString(Cp437ToUtf8(e.name)) +
           ", \"score\": " + std::to_string(e.score) + "}" + (i + 1 < entries.size() ? ",\n" : "\n");
  }
  return out + "]\n";
}

std::string HtmlText(std::string_view utf8) {
  std::string out;
  // Going through the input one character at a time keeps the "&" of an added entity from being
  // escaped again.
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Html(const TopTen& table) {
  const std::string title = HtmlText(std::string(GameTitle) + ": Top-Ten Scores");
  // The door's colours: light cyan names, light red scores on black.
  std::string out =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>" +
      title +
      "</title>\n"
      "<style>\n"
      "body { background: #000; color: #aaa; font-family: monospace; }\n"
      "h1 { color: #f55; font-size: 1.2em; }\n"
      "th { color: #5f5; text-align: left; padding-right: 2em; }\n"
      "td { padding-right: 2em; }\n"
      "td.rank { color: #f5f; } td.name { color: #5ff; } td.score { color: #f55; text-align: right; }\n"
      "</style>\n"
      "</head>\n"
      "<body>\n"
      "<h1>" +
      title +
      "</h1>\n"
      "<table>\n"
      "<thead><tr><th>Rank</th><th>Name</th><th>Score</th></tr></thead>\n"
      "<tbody>\n";
  for (const Entry& e : EntriesOf(table))
    out += "<tr><td class=\"rank\">" + std::to_string(e.rank) + "</td><td class=\"name\">" +
           HtmlText(Cp437ToUtf8(e.name)) + "</td><td class=\"score\">" + std::to_string(e.score) + "</td></tr>\n";
  return out +
         "</tbody>\n"
         "</table>\n"
         "</body>\n"
         "</html>\n";
}

}  // namespace

// Names match exactly and in lower case; "JSON" gives nullopt.
std::optional<ScoreFormat> ScoreFormatNamed(std::string_view name) {
  if (name == "ans") return ScoreFormat::Ansi;
  if (name == "txt") return ScoreFormat::Text;
  if (name == "json") return ScoreFormat::Json;
  if (name == "html") return ScoreFormat::Html;
  return std::nullopt;
}

std::string FormatScores(const TopTen& table, ScoreFormat format) {
  // With no default case, compilers can warn when a format is added to the enum but not handled
  // here.
  switch (format) {
    case ScoreFormat::Ansi: return AnsiBulletin(table);
    case ScoreFormat::Text: return TextBulletin(table);
    case ScoreFormat::Json: return Json(table);
    case ScoreFormat::Html: return Html(table);
  }
  return "";
}

}  // namespace fenq
