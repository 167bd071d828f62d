// The redo record of a rewrite in place: what counts as a rewrite cut
// short, the record's own form, and what the next start does with it.
#include "platform/redo_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/descriptor.h"
#include "tests/support/pty_harness.h"

namespace fenq::test {
namespace {

namespace fs = std::filesystem;

// The state cut short is a start of the new bytes followed by the old bytes from that same offset.
// "NED-old-tail" passes because N and E are new and "D-old-tail" is the old file from offset 2.
// Once the write has passed the old length, as "NEWER" has against "OLD", there is no old end left
// and the file only has to be a start of the new one. A file equal to either the old or the new
// bytes is not cut short, which is also why an empty new file gives false.
TEST(RedoRecord, ARewriteCutShortIsTheNewBytesOverTheEndOfTheOld) {
  struct {
    const char* intent;
    const char* now;
    const char* before;
    const char* after;
    bool cutShort;
  } cases[] = {
      {"written, not yet cut to length", "NEW-old-tail", "OLD-old-tail", "NEW", true},
      {"part of the write", "NED-old-tail", "OLD-old-tail", "NEW", true},
      {"one byte written", "NLD-old-tail", "OLD-old-tail", "NEW", true},
      {"a longer new file, part written", "NEWER", "OLD", "NEWER-AND-LONGER", true},
      {"a longer new file, the old bytes just covered", "NEW", "OLD", "NEWER", true},
      {"the old file: the rewrite never began", "OLD-old-tail", "OLD-old-tail", "NEW", false},
      {"the new file: the rewrite finished", "NEW", "OLD-old-tail", "NEW", false},
      {"a file shorter than the old one that is not the new one", "NE", "OLD-old-tail", "NEW", false},
      {"a newer file of the same size from someone else", "HOST-wrote-it", "OLD-old-tail!", "NEW", false},
      {"new bytes that are not the record's", "XEW-old-tail", "OLD-old-tail", "NEW", false},
      {"an old end that is not the record's", "NEW-odd-tail", "OLD-old-tail", "NEW", false},
      {"a longer file that is not the new one's start", "NEWxR", "OLD", "NEWER-AND-LONGER", false},
      {"an empty new file", "OLD", "OLD", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsCutShortRewrite(c.now, c.before, c.after), c.cutShort) << c.intent;
}

TEST(RedoRecord, ARecordIsReadBackWholeOrNotAtAll) {
  // The old bytes hold a NUL, so their length of 11 is given explicitly; without it the string
  // would end after the line break. NUL and line breaks in the contents also show that the parser
  // goes by sizes and not by lines.
  RedoRecord r{"/bbs/node1/DOOR.SYS", {2049, 77, true}, std::string("old\r\n\0bytes", 11), "new\nbytes\n"};
  std::string bytes = RedoRecordBytes(r);
  std::optional<RedoRecord> back = ParseRedoRecord(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->target, r.target);
  EXPECT_EQ(back->identity, r.identity);
  EXPECT_EQ(back->before, r.before);
  EXPECT_EQ(back->after, r.after);
  // Each proper beginning of the record is tried, from no bytes at all to all but the last one, so
  // a record whose own writing was interrupted is never acted on.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(ParseRedoRecord(bytes.substr(0, cut))) << "cut at " << cut;
  EXPECT_FALSE(ParseRedoRecord(bytes + "x")) << "a byte too many";
  // Twenty nines do not fit in 64 bits, so the size must be refused while it is being read and not
  // wrap to a small number.
  EXPECT_FALSE(ParseRedoRecord("FENQREDO 1 1 2 99999999999999999999 0 0\n")) << "a size past the bytes";
  EXPECT_FALSE(ParseRedoRecord("FENQREDO 2 1 2 0 0 0\n")) << "another form";
  EXPECT_TRUE(ParseRedoRecord("FENQREDO 1 1 2 0 0 0\n")) << "all empty";
  // 01 has the same value as 1, but the parser accepts a number only in the form the writer gives
  // it.
  EXPECT_FALSE(ParseRedoRecord("FENQREDO 1 01 2 0 0 0\n")) << "not as written";
}

// A drop file in a folder of its own, its record in the door's folder.
class RedoFiles : public ::testing::Test {
 protected:
  // The two folders are declared before the two paths, since members are initialised in order of
  // declaration and the paths are built from the folders.
  RedoFiles() : target(node / "DOOR.SYS"), record(door / "FENQREDO.1") {}
  // Uses stat, which follows links, so the path should name the file itself when the identity is
  // taken.
  FileIdentity Identity(const fs::path& path) {
    struct stat st {};
    EXPECT_EQ(stat(path.c_str(), &st), 0);
    return IdentityOf(st);
  }
  // Takes the identity of the target as it is at this moment, so the drop file must exist before
  // the call, and a file put under the name later no longer matches the record.
  void PutRecord(const std::string& before, const std::string& after) {
    door.Write("FENQREDO.1", RedoRecordBytes({target.string(), Identity(target), before, after}));
  }
  TempDir node;
  TempDir door;
  fs::path target;
  fs::path record;
};

TEST_F(RedoFiles, TheNextStartFinishesOnlyARewriteCutShort) {
  const std::string before = "COM0:\r\nold line\r\nold tail\r\n";
  const std::string after = "COM0:\r\nnew\r\n";
  // The new text is 12 bytes and the old one 27, so this is the new text followed by the last 15
  // old bytes. It needs a new text no longer than the old one, as substr throws past the end.
  const std::string cutShort = after + before.substr(after.size());
  struct {
    const char* intent;
    std::function<void()> fileAtStart;
    RedoOutcome outcome;
    std::string file;  // what the file holds then
  } cases[] = {
      {"cut short: finished", [&] { node.Write("DOOR.SYS", cutShort); }, RedoOutcome::Finished, after},
      {"finished: left", [&] { node.Write("DOOR.SYS", after); }, RedoOutcome::Dropped, after},
      {"never begun: the old file stays", [&] { node.Write("DOOR.SYS", before); }, RedoOutcome::Dropped, before},
      {"the host's newer file in its place: never touched",
       [&] { node.Write("DOOR.SYS", "COM1:\r\nthe next caller\r\n"); }, RedoOutcome::Dropped,
       "COM1:\r\nthe next caller\r\n"},
      {"another file under the name, even holding the state cut short: never touched",
       [&] {
         // Writing beside the drop file and renaming over it gives the name to another file. The
         // bytes equal those of the first case, so only the identity in the record can tell the
         // two apart.
         node.Write("NEW.SYS", cutShort);
         fs::rename(node / "NEW.SYS", target);
       },
       RedoOutcome::Dropped, cutShort},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.intent);
    // The order matters: the old file is there first, the record then notes its identity, and only
    // after that does the case set up what the next start finds.
    node.Write("DOOR.SYS", before);
    PutRecord(before, after);
    c.fileAtStart();
    EXPECT_EQ(FinishCutShortRewrite(record, target), c.outcome);
    EXPECT_EQ(node.Read("DOOR.SYS"), c.file);
    // symlink_status looks at the name itself, so even a link to nothing left there would count as
    // a record not removed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(record)));
    // With the record gone a second start has nothing to do, so a rewrite is finished at most
    // once.
    EXPECT_EQ(FinishCutShortRewrite(record, target), RedoOutcome::None);
  }
}

TEST_F(RedoFiles, NothingIsFollowedOrTakenFromElsewhere) {
  const std::string before = "old line\r\nold tail\r\n";
  const std::string after = "new\r\n";
  const std::string cutShort = after + before.substr(after.size());
  TempDir elsewhere;
  elsewhere.Write("victim", cutShort);

  // The drop file is a link now (to a file holding the very state the
  // record predicts): the link is not followed.
  node.Write("DOOR.SYS", before);
  // The record is made before the target is removed, because PutRecord needs the file to take its
  // identity.
  PutRecord(before, after);
  fs::remove(target);
  fs::create_symlink(elsewhere / "victim", target);
  EXPECT_EQ(FinishCutShortRewrite(record, target), RedoOutcome::Dropped);
  EXPECT_EQ(elsewhere.Read("victim"), cutShort);
  fs::remove(target);

  // A record for another drop file (two nodes whose names met): left alone.
  node.Write("DOOR.SYS", cutShort);
  PutRecord(before, after);
  EXPECT_EQ(FinishCutShortRewrite(record, node / "OTHER.SYS"), RedoOutcome::Kept);
  // The record that was kept is used again below as the valid one to be copied elsewhere.
  EXPECT_TRUE(fs::exists(record));

  // The record's name a link to a valid record elsewhere: not read.
  elsewhere.Write("record", door.Read("FENQREDO.1"));
  fs::remove(record);
  fs::create_symlink(elsewhere / "record", record);
  // The drop file still holds the state cut short and the linked record fits it, so reading
  // through the link would have finished the rewrite. The unchanged file shows it was not read,
  // and only the link is removed, not what it leads to.
  EXPECT_EQ(FinishCutShortRewrite(record, target), RedoOutcome::Dropped);
  EXPECT_EQ(node.Read("DOOR.SYS"), cutShort);
  EXPECT_TRUE(fs::exists(elsewhere / "record"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(record)));

  // Bytes that are no record: removed, the file untouched.
  door.Write("FENQREDO.1", "FENQREDO 1 garbage");
  EXPECT_EQ(FinishCutShortRewrite(record, target), RedoOutcome::Dropped);
  EXPECT_EQ(node.Read("DOOR.SYS"), cutShort);
  EXPECT_FALSE(fs::exists(record));
}

TEST_F(RedoFiles, TheRecordIsWrittenWholeAndNeverThroughALink) {
  TempDir elsewhere;
  elsewhere.Write("victim", "precious");
  fs::create_symlink(elsewhere / "victim", record);
  node.Write("DOOR.SYS", "old bytes, longer");
  Descriptor fd(open(target.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_GE(fd.get(), 0);
  std::string error;
  // RewriteWithRedoRecord returns a function, which is called here at once with the open
  // descriptor, the new bytes and a place for the error.
  EXPECT_TRUE(RewriteWithRedoRecord(record, target.string())(fd.get(), "new", &error)) << error;
  EXPECT_EQ(node.Read("DOOR.SYS"), "new");
  EXPECT_EQ(elsewhere.Read("victim"), "precious");
  EXPECT_FALSE(fs::exists(fs::symlink_status(record))) << "the link replaced, then the record removed";
}

TEST_F(RedoFiles, NoRecordNoRewrite) {
  node.Write("DOOR.SYS", "old bytes, longer");
  Descriptor fd(open(target.c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_GE(fd.get(), 0);
  std::string error;
  // The folder for the record does not exist, so the record cannot be made. The rewrite must then
  // fail before the first byte is written, since a cut in the middle could not be repaired at the
  // next start.
  EXPECT_FALSE(RewriteWithRedoRecord(door / "gone" / "FENQREDO.1", target.string())(fd.get(), "new", &error));
  EXPECT_NE(error.find("cannot keep a redo record"), std::string::npos) << error;
  EXPECT_EQ(node.Read("DOOR.SYS"), "old bytes, longer");
}

}  // namespace
}  // namespace fenq::test
