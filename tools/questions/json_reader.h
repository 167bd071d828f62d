#pragma once
// A small JSON reader for the question importer: the whole of RFC 8259
// (objects, arrays, strings with every escape, numbers, true, false, null),
// each value with the line it starts on, and on a fault the line, column
// and the path of keys and indexes that was being read.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fenq {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  std::string text;  // a string's UTF-8 value, or a number as written
  // An array's elements, or an object's values in order with their keys
  // beside them (a std::pair would need JsonValue complete here).
  std::vector<JsonValue> items;
  std::vector<std::string> keys;
  int line = 0;  // 1-based

  // The member of that name (the last one if it is given twice), or nullptr.
  const JsonValue* Find(std::string_view key) const;
};

// One step of the path to a value: a key of an object or an index (0-based)
// of an array.
struct JsonStep {
  std::string key;
  int index = -1;  // >= 0 for an array element
};

struct JsonError {
  int line = 0;
  int column = 0;  // 1-based, in bytes
  std::string text;
  std::vector<JsonStep> path;  // where the reader was when it failed
};

// True with the document in out; false with the fault in error. Nesting
// deeper than 100 levels is refused, so no input can exhaust the stack.
bool ParseJson(std::string_view text, JsonValue& out, JsonError& error);

// A kind's name as a message says it ("a string", "an array").
std::string JsonKindName(JsonValue::Kind kind);

}  // namespace fenq
