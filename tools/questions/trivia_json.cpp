/*
 * Builds question items from a JSON document, either an object with a "results" list or a bare
 * list. ReadTriviaJson parses the text, finds the list and hands each object in it to its own
 * ItemReader, which fetches and decodes members and adds any faults to the shared problem list.
 * Faults in the document end the import with false; a faulty item is skipped and the rest still go
 * through.
 */
#include "tools/questions/trivia_json.h"

#include <string>

#include "tools/questions/html_entities.h"
#include "tools/questions/json_reader.h"

namespace fenq {

namespace {

// Items are numbered from 1 for the reader of the message: index 0 is "item 1".
std::string ItemName(int index) { return "item " + std::to_string(index + 1); }

// The item a JSON fault fell in: the path runs through results[i] (or the
// top-level list's [i]).
std::string WhereInDocument(const std::vector<JsonStep>& path) {
  // Skips the "results" step when there is one, so the next step is the list index in both forms:
  // a path of results, [2] gives "item 3", as does [2] alone. A fault outside the list gives no
  // item name.
  std::size_t k = !path.empty() && path[0].key == "results" ? 1 : 0;
  if (k < path.size() && path[k].index >= 0) return ItemName(path[k].index);
  return "";
}

// Reads the members of one object and remembers whether any fault was serious. The getters return
// empty values on a fault instead of stopping, so the caller can read all members, report all
// their faults in one run and ask ok() once at the end. It keeps references to the object and the
// problem list, which must both outlive it.
class ItemReader {
 public:
  ItemReader(const JsonValue& object, int index, std::vector<ImportProblem>& problems)
      : object_(object), where_(ItemName(index)), problems_(problems) {}

  bool ok() const { return ok_; }

  // A text member, decoded; "" and a problem when it is required but missing
  // or is no string.
  std::string Text(const char* key, bool required) {
    const JsonValue* v = object_.Find(key);
    if (v == nullptr) {
      if (required) Problem(object_.line, std::string("has no \"") + key + "\"");
      return "";
    }
    // A value of the wrong kind is a fault even for an optional member; only its absence is
    // excused.
    if (v->kind != JsonValue::Kind::String) {
      Problem(v->line, std::string("\"") + key + "\" is " + JsonKindName(v->kind) + ", not a string");
      return "";
    }
    return Decode(*v, key);
  }

  std::vector<std::string> Texts(const char* key) {
    std::vector<std::string> out;
    const JsonValue* v = object_.Find(key);
    if (v == nullptr) {
      Problem(object_.line, std::string("has no \"") + key + "\"");
      return out;
    }
    if (v->kind != JsonValue::Kind::Array) {
      Problem(v->line, std::string("\"") + key + "\" is " + JsonKindName(v->kind) + ", not a list of strings");
      return out;
    }
    for (const JsonValue& e : v->items) {
      if (e.kind != JsonValue::Kind::String) {
        Problem(e.line, std::string("\"") + key + "\" holds " + JsonKindName(e.kind) + ", not a string");
        // Goes on to the next element so that each wrong one is reported; the fault already bars
        // the item, so the shortened list is not used.
        continue;
      }
      out.push_back(Decode(e, key));
    }
    return out;
  }

  void Problem(int line, const std::string& text, bool warning = false) {
    problems_.push_back({line, where_, text, warning});
    // A warning is listed but leaves the item importable.
    if (!warning) ok_ = false;
  }

  const std::string& where() const { return where_; }

 private:
  std::string Decode(const JsonValue& v, const char* key) {
    // An unknown reference stays in the text and is only a warning, so one odd entity does not
    // cost the question.
    DecodedText d = DecodeHtmlEntities(v.text);
    for (const std::string& unknown : d.unknown)
      Problem(v.line,
              std::string("\"") + key + "\": " + unknown + " is no character reference known here; left as it stands",
              true);
    return d.text;
  }

  const JsonValue& object_;
  std::string where_;
  std::vector<ImportProblem>& problems_;
  bool ok_ = true;
};

}  // namespace

bool ReadTriviaJson(std::string_view text, std::vector<ImportItem>& items, std::vector<ImportProblem>& problems) {
  JsonValue doc;
  JsonError error;
  if (!ParseJson(text, doc, error)) {
    problems.push_back({error.line, WhereInDocument(error.path),
                        "bad JSON at column " + std::to_string(error.column) + ": " + error.text});
    return false;
  }
  // Points into doc, so doc must stay alive and unchanged while the items are read.
  const JsonValue* list = &doc;
  if (doc.kind == JsonValue::Kind::Object) {
    // Checked before "results", so a refusal is reported by its code and not as a missing or empty
    // list. A document without the code, or with one that is no number, passes on to the list
    // check.
    if (const JsonValue* code = doc.Find("response_code");
        code != nullptr && code->kind == JsonValue::Kind::Number && code->text != "0") {
      problems.push_back({code->line, "",
                          "the response code is " + code->text +
                              ", not 0: the site sent no questions (1 no results, 2 a bad "
                              "parameter, 3 or 4 a token, 5 too many requests)"});
      return false;
    }
    list = doc.Find("results");
    if (list == nullptr) {
      problems.push_back({doc.line, "", "has no \"results\" list"});
      return false;
    }
  }
  if (list->kind != JsonValue::Kind::Array) {
    problems.push_back({list->line, "", "the questions are " + JsonKindName(list->kind) + ", not a list"});
    return false;
  }
  for (std::size_t i = 0; i < list->items.size(); ++i) {
    const JsonValue& object = list->items[i];
    int index = static_cast<int>(i);
    if (object.kind != JsonValue::Kind::Object) {
      problems.push_back({object.line, ItemName(index), "is " + JsonKindName(object.kind) + ", not an object"});
      continue;
    }
    ItemReader r(object, index, problems);
    ImportItem item;
    item.where = r.where();
    item.line = object.line;
    std::string type = r.Text("type", false);
    if (!type.empty() && type != "multiple" && type != "boolean")
      r.Problem(object.line, "the type \"" + type + "\" is neither \"multiple\" nor \"boolean\"");
    // An absent type counts as not true/false, since Text gives "" for it.
    item.trueFalse = type == "boolean";
    item.category = r.Text("category", false);
    item.question = r.Text("question", true);
    item.correct = r.Text("correct_answer", true);
    item.wrong = r.Texts("incorrect_answers");
    // Asked only after the last member is read, because each getter above may still clear it.
    if (r.ok()) items.push_back(item);
  }
  return true;
}

}  // namespace fenq
