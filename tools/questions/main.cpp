// fenqquest: the sysop's tool for the question file FTRV1.DAT.
//   fenqquest compile SOURCE.txt FTRV1.DAT   text source to question file
//   fenqquest dump FTRV1.DAT [SOURCE.txt]    question file back to its source
//   fenqquest check FTRV1.DAT                count and check the records
#include <cstdio>
#include <string>

#include "platform/dos_file.h"
#include "tools/questions/question_check.h"
#include "tools/questions/question_source.h"

namespace {

using namespace fenq;

int Usage() {
  std::fprintf(stderr,
               "usage: fenqquest compile SOURCE.txt FTRV1.DAT\n"
               "       fenqquest dump FTRV1.DAT [SOURCE.txt]\n"
               "       fenqquest check FTRV1.DAT\n");
  return 2;
}

bool Read(const std::string& path, std::string& bytes) {
  if (ReadWholeFile(path, bytes)) return true;
  std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
  return false;
}

bool Write(const std::string& path, const std::string& bytes) {
  std::string error;
  if (ReplaceFileAtomically(path, bytes, &error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

int Compile(const std::string& source, const std::string& target) {
  std::string text;
  if (!Read(source, text)) return 1;
  ParsedSource parsed = ParseQuestionSource(text);
  for (const SourceProblem& p : parsed.problems) std::fprintf(stderr, "%s\n", DescribeProblem(source, p).c_str());
  if (!parsed.ok()) {
    std::fprintf(stderr, "%s: not compiled; %s was not written\n", source.c_str(), target.c_str());
    return 1;
  }
  std::string bytes;
  for (const QuestionRecord& q : parsed.records) bytes += q.ToBytes();
  if (!Write(target, bytes)) return 1;
  std::printf("%s: %zu questions\n", target.c_str(), parsed.records.size());
  return 0;
}

int Dump(const std::string& file, const std::string& target) {
  std::string bytes;
  if (!Read(file, bytes)) return 1;
  FileCheck check = CheckQuestionFile(bytes);
  if (check.strayBytes > 0)
    std::fprintf(stderr, "%s: the last %lld bytes are no whole record and are left out\n", file.c_str(),
                 check.strayBytes);
  std::string text = FormatQuestionSource(SplitRecords(bytes));
  if (target.empty()) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  return Write(target, text) ? 0 : 1;
}

int Check(const std::string& file) {
  std::string bytes;
  if (!Read(file, bytes)) return 1;
  FileCheck check = CheckQuestionFile(bytes);
  for (const SourceProblem& p : check.problems) std::fprintf(stderr, "%s\n", DescribeProblem(file, p).c_str());
  std::printf("%s: %lld record%s%s\n", file.c_str(), check.wholeRecords, check.wholeRecords == 1 ? "" : "s",
              check.ok() ? ", no problems found" : "");
  return check.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "compile" && argc == 4) return Compile(argv[2], argv[3]);
  if (command == "dump" && (argc == 3 || argc == 4)) return Dump(argv[2], argc == 4 ? argv[3] : "");
  if (command == "check" && argc == 3) return Check(argv[2]);
  return Usage();
}
