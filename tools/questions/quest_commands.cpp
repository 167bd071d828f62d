/*
 * Picks one of five commands by the first argument, runs it and returns the exit status. Compile,
 * dump and check read their whole input into memory, pass it to the question parser, formatter or
 * checker, and send results to out and faults to err. Import and scores are handed the arguments
 * that follow their name. Compile and dump write a target file as their last step, once its full
 * contents are in memory.
 */
#include "tools/questions/quest_commands.h"

#include "platform/dos_file.h"
#include "platform/program_info.h"
#include "tools/questions/fenqquest_help.h"
#include "tools/questions/import_command.h"
#include "tools/questions/question_check.h"
#include "tools/questions/question_source.h"
#include "tools/questions/scores_command.h"

namespace fenq {

namespace {

int Usage(std::ostream& err) {
  err << UsageOf(kFenqquestHelp);
  return 2;
}

// Only a regular file is read: a FIFO or a device would hold the tool in
// open() or in reading for ever.
bool Read(const std::string& path, std::string& bytes, std::ostream& err) {
  std::string why;
  if (ReadWholeFile(path, bytes, &why)) return true;
  err << path << ": cannot be read: " << why << "\n";
  return false;
}

bool Write(const std::string& path, const std::string& bytes, std::ostream& err) {
  std::string error;
  if (ReplaceFileAtomically(path, bytes, &error)) return true;
  err << error << "\n";
  return false;
}

int Compile(const std::string& source, const std::string& target, std::ostream& out, std::ostream& err) {
  std::string text;
  if (!Read(source, text, err)) return 1;
  ParsedSource parsed = ParseQuestionSource(text);
  // The problems are printed before ok() is asked, so warnings appear even when the compile goes
  // on. One error is enough to leave the target unwritten, however many other records parsed well.
  for (const SourceProblem& p : parsed.problems) err << DescribeProblem(source, p) << "\n";
  if (!parsed.ok()) {
    err << source << ": not compiled; " << target << " was not written\n";
    return 1;
  }
  std::string bytes;
  for (const QuestionRecord& q : parsed.records) bytes += q.ToBytes();
  if (!Write(target, bytes, err)) return 1;
  out << target << ": " << parsed.records.size() << (parsed.records.size() == 1 ? " question\n" : " questions\n");
  return 0;
}

int Dump(const std::string& file, const std::string& target, std::ostream& out, std::ostream& err) {
  std::string bytes;
  if (!Read(file, bytes, err)) return 1;
  FileCheck check = CheckQuestionFile(bytes);
  // CheckQuestionFile is called here just for the count of leftover bytes; its problems are not
  // printed and do not change the exit status.
  if (check.strayBytes > 0)
    err << file << ": the last " << check.strayBytes << " bytes are no whole record and are left out\n";
  std::string text = FormatQuestionSource(SplitRecords(bytes));
  if (target.empty()) {
    out << text;
    return 0;
  }
  return Write(target, text, err) ? 0 : 1;
}

int Check(const std::string& file, std::ostream& out, std::ostream& err) {
  std::string bytes;
  if (!Read(file, bytes, err)) return 1;
  FileCheck check = CheckQuestionFile(bytes);
  for (const SourceProblem& p : check.problems) err << DescribeProblem(file, p) << "\n";
  out << file << ": " << check.wholeRecords << (check.wholeRecords == 1 ? " record" : " records")
      << (check.ok() ? ", no problems found" : "") << "\n";
  return check.ok() ? 0 : 1;
}

}  // namespace

int RunQuestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // With no arguments the command is empty and matches nothing, so args.begin() + 1 below is
  // reached only when args[0] exists. Compile, dump or check with a wrong count of arguments falls
  // through to Usage.
  std::string command = args.empty() ? "" : args[0];
  if (command == "compile" && args.size() == 3) return Compile(args[1], args[2], out, err);
  if (command == "dump" && (args.size() == 2 || args.size() == 3))
    return Dump(args[1], args.size() == 3 ? args[2] : "", out, err);
  if (command == "check" && args.size() == 2) return Check(args[1], out, err);
  if (command == "import") return RunImportCommand({args.begin() + 1, args.end()}, out, err);
  if (command == "scores") return RunScoresCommand({args.begin() + 1, args.end()}, out, err);
  return Usage(err);
}

}  // namespace fenq
