/*
 * Reads a JSON text in one pass by recursive descent and builds a tree of JsonValue. Value chooses
 * by the first character, and Object and Array call it again for what they contain, all moving one
 * shared position through the text. The first failure stores its place, reason and path in the
 * error, and false then travels up through every caller without further parsing. Numbers stay
 * text, so whoever uses the tree converts them.
 */
#include "tools/questions/json_reader.h"

#include <cstdint>
#include <tuple>

#include "platform/text/utf8.h"

namespace fenq {

namespace {

// Each level of nesting uses call stack, so a long run of "[" must be stopped before the stack
// runs out. The outermost value has depth 0: depth 100 still passes, 101 fails.
constexpr int kDeepest = 100;

// Holds a view of the text and a reference to the error, so both must outlive it. One parser
// serves one document, as its position is not reset.
class Parser {
 public:
  Parser(std::string_view text, JsonError& error) : text_(text), error_(error) {}

  bool Document(JsonValue& out) {
    // A byte order mark, as some editors save UTF-8.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
    SkipBlanks();
    if (!Value(out, 0)) return false;
    SkipBlanks();
    if (at_ < text_.size()) return Fail("unexpected text after the end of the document");
    return true;
  }

 private:
  // Returns false in every case, so callers can write return Fail(...). The column counts bytes
  // from 1: with lineStart_ at 20 and at_ at 24 it is 5.
  bool Fail(const std::string& text) {
    error_.line = line_;
    error_.column = static_cast<int>(at_ - lineStart_) + 1;
    error_.text = text;
    error_.path = path_;
    return false;
  }

  bool AtEnd() const { return at_ >= text_.size(); }
  // The zero at the end matches no JSON character, so callers can compare without a length test. A
  // zero byte in the text looks the same; where the difference matters, AtEnd is asked.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

  // The only place that counts lines, which is enough because String refuses a raw line break.
  void SkipBlanks() {
    while (!AtEnd()) {
      char c = text_[at_];
      if (c == '\n') {
        ++at_;
        ++line_;
        lineStart_ = at_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++at_;
      } else {
        break;
      }
    }
  }

  std::string Found() const {
    if (AtEnd()) return "the end of the file";
    char c = text_[at_];
    // Other bytes are named by number, since one byte of a longer UTF-8 character would garble the
    // message.
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
      return "a byte " + std::to_string(static_cast<unsigned char>(c));
    return std::string("\"") + c + "\"";
  }

  // Expects blanks to be skipped already, so that the line noted is the one where the value
  // starts.
  bool Value(JsonValue& out, int depth) {
    if (depth > kDeepest) return Fail("nesting deeper than " + std::to_string(kDeepest) + " levels");
    out.line = line_;
    char c = Peek();
    if (c == '{') return Object(out, depth);
    if (c == '[') return Array(out, depth);
    if (c == '"') {
      out.kind = JsonValue::Kind::String;
      return String(out.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return Number(out);
    for (auto [word, kind, value] :
         {std::tuple{"true", JsonValue::Kind::Bool, true}, std::tuple{"false", JsonValue::Kind::Bool, false},
          std::tuple{"null", JsonValue::Kind::Null, false}}) {
      std::string_view w(word);
      // Only the beginning is compared: "trueish" is taken as true, and the "ish" left over is
      // refused by AfterItem or Document.
      if (text_.substr(at_, w.size()) == w) {
        at_ += w.size();
        out.kind = kind;
        out.boolean = value;
        return true;
      }
    }
    return Fail("expected a value, found " + Found());
  }

  // Fault means that Fail has already filled in the error, so the caller just returns false.
  enum class Next { Item, Closed, Fault };

  // What follows an object's member or an array's item: a comma and another,
  // or the closing bracket.
  Next AfterItem(char close) {
    SkipBlanks();
    if (Peek() == ',') {
      ++at_;
      return Next::Item;
    }
    if (Peek() == close) {
      ++at_;
      return Next::Closed;
    }
    Fail(std::string("expected \",\" or \"") + close + "\", found " + Found());
    return Next::Fault;
  }

  bool Object(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Object;
    ++at_;  // {
    SkipBlanks();
    if (Peek() == '}') {
      ++at_;
      return true;
    }
    for (;;) {
      SkipBlanks();
      if (Peek() != '"') return Fail("expected a key in quotes, found " + Found());
      std::string key;
      if (!String(key)) return false;
      SkipBlanks();
      if (Peek() != ':') return Fail("expected \":\" after the key \"" + key + "\", found " + Found());
      ++at_;
      SkipBlanks();
      // The step is added before the value is read, so an error inside it names this key. It is
      // removed only on success; after a failure nothing reads the path again. The index -1 marks
      // an object's step, where an array's has an empty key and an index from 0.
      path_.push_back({key, -1});
      // keys and items grow together, so that keys[k] belongs to items[k], as Find relies on. A
      // repeated key is kept as another entry.
      out.keys.push_back(key);
      out.items.emplace_back();
      if (!Value(out.items.back(), depth + 1)) return false;
      path_.pop_back();
      switch (AfterItem('}')) {
        // This continues the for loop, which insists on another key, so a comma before the closing
        // brace is an error. Array treats its commas alike.
        case Next::Item: continue;
        case Next::Closed: return true;
        case Next::Fault: return false;
      }
    }
  }

  bool Array(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Array;
    ++at_;  // [
    SkipBlanks();
    if (Peek() == ']') {
      ++at_;
      return true;
    }
    for (;;) {
      SkipBlanks();
      path_.push_back({"", static_cast<int>(out.items.size())});
      out.items.emplace_back();
      if (!Value(out.items.back(), depth + 1)) return false;
      path_.pop_back();
      switch (AfterItem(']')) {
        case Next::Item: continue;
        case Next::Closed: return true;
        case Next::Fault: return false;
      }
    }
  }

  // Moves on only after a good digit, so an error points at the bad one. The digits 00E9 give 14 *
  // 16 + 9 = 233.
  bool Hex4(char32_t& value) {
    value = 0;
    for (int k = 0; k < 4; ++k) {
      char c = Peek();
      int digit = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
      if (digit < 0) return Fail("\\u needs four hex digits");
      value = value * 16 + static_cast<char32_t>(digit);
      ++at_;
    }
    return true;
  }

  // Starts on the opening quote, which the caller has checked, and appends to out, so out must
  // come in empty. Bytes from 0x80 up are copied as they are, without a UTF-8 check.
  bool String(std::string& out) {
    ++at_;  // "
    for (;;) {
      if (AtEnd()) return Fail("a string is not closed before the end of the file");
      auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20)
        return Fail(c == '\n' ? "a line break inside a string (write it \\n)" : "a control byte inside a string");
      if (c != '\\') {
        out.push_back(static_cast<char>(c));
        ++at_;
        continue;
      }
      ++at_;
      char e = Peek();
      ++at_;
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          char32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00) {
            // A high surrogate: the low one must follow as \uDC00-\uDFFF.
            char32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return Fail("a \\u surrogate pair is cut after its first half");
            at_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("a \\u surrogate pair has no valid second half");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          } else if (cp >= 0xDC00 && cp < 0xE000) {
            return Fail("a \\u surrogate pair has no first half");
          }
          AppendUtf8(out, cp);
          break;
        }
        // The step back puts the error on the character after the backslash, and brings the
        // position back within the text when the backslash was its last byte.
        default: --at_; return Fail("unknown escape \\" + std::string(1, e == '\0' ? ' ' : e));
      }
    }
  }

  bool Number(JsonValue& out) {
    out.kind = JsonValue::Kind::Number;
    std::size_t start = at_;
    auto digits = [&] {
      std::size_t from = at_;
      while (!AtEnd() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ > from;
    };
    if (Peek() == '-') ++at_;
    // A leading zero stands alone: of "012" only the 0 is taken, and the "12" is refused by
    // whatever reads on.
    if (Peek() == '0') {
      ++at_;
    } else if (!digits()) {
      return Fail("a number needs digits");
    }
    if (Peek() == '.') {
      ++at_;
      if (!digits()) return Fail("a number needs digits after its point");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!digits()) return Fail("a number needs digits in its exponent");
    }
    // The spelling is kept as written, so no digits are lost and no size overflows here.
    out.text = std::string(text_.substr(start, at_ - start));
    return true;
  }

  std::string_view text_;
  JsonError& error_;
  std::size_t at_ = 0;
  int line_ = 1;
  std::size_t lineStart_ = 0;
  std::vector<JsonStep> path_;
};

}  // namespace

// The search runs to the end, so the last of several equal keys wins. Values other than objects
// have no keys and give null. The pointer leads into items and is valid only while that stays
// unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
  const JsonValue* found = nullptr;
  for (std::size_t k = 0; k < keys.size(); ++k)
    if (keys[k] == key) found = &items[k];
  return found;
}

// An earlier content of out is dropped first. After false it may hold the part read before the
// error.
bool ParseJson(std::string_view text, JsonValue& out, JsonError& error) {
  out = JsonValue{};
  Parser parser(text, error);
  return parser.Document(out);
}

std::string JsonKindName(JsonValue::Kind kind) {
  switch (kind) {
    case JsonValue::Kind::Null: return "null";
    case JsonValue::Kind::Bool: return "true or false";
    case JsonValue::Kind::Number: return "a number";
    case JsonValue::Kind::String: return "a string";
    case JsonValue::Kind::Array: return "an array";
    case JsonValue::Kind::Object: return "an object";
  }
  // Reached only by a value outside the enumeration. Without a default label a compiler can warn
  // when a new kind is not handled.
  return "a value";
}

}  // namespace fenq
