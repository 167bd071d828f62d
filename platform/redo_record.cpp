#include "platform/redo_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "platform/descriptor.h"
#include "platform/write_observer.h"

namespace fenq {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "FENQREDO 1";
// A file rewritten in place is small (a drop file is a few hundred bytes);
// one far larger is not rewritten under a record.
constexpr std::size_t kLargestContents = 4u << 20;
constexpr std::size_t kLargestTarget = 4096;
constexpr std::size_t kLargestRecord = 2 * kLargestContents + kLargestTarget + 128;

// The next number of the header: a blank, then decimal digits as the
// writer puts them (no sign, no leading zero).
bool TakeNumber(std::string_view& text, std::uint64_t& value) {
  if (text.empty() || text.front() != ' ') return false;
  text.remove_prefix(1);
  if (text.size() > 1 && text[0] == '0' && text[1] >= '0' && text[1] <= '9') return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

void RemoveRecord(const fs::path& record) {
  ObserveWrite(WriteStep::Remove);
  unlink(record.c_str());
}

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

}  // namespace

std::string RedoRecordBytes(const RedoRecord& r) {
  std::string bytes(kMagic);
  for (std::uint64_t n : {r.identity.device, r.identity.inode, static_cast<std::uint64_t>(r.target.size()),
                          static_cast<std::uint64_t>(r.before.size()), static_cast<std::uint64_t>(r.after.size())})
    bytes += " " + std::to_string(n);
  bytes += "\n";
  return bytes + r.target + r.before + r.after;
}

std::optional<RedoRecord> ParseRedoRecord(std::string_view bytes) {
  if (bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  std::string_view rest = bytes.substr(kMagic.size());
  std::uint64_t device = 0, inode = 0, sizes[3] = {};
  if (!TakeNumber(rest, device) || !TakeNumber(rest, inode)) return std::nullopt;
  for (std::uint64_t& size : sizes)
    if (!TakeNumber(rest, size) || size > rest.size()) return std::nullopt;
  if (rest.empty() || rest.front() != '\n') return std::nullopt;
  rest.remove_prefix(1);
  if (sizes[0] + sizes[1] + sizes[2] != rest.size()) return std::nullopt;
  RedoRecord r;
  r.identity = {device, inode, true};
  r.target = std::string(rest.substr(0, sizes[0]));
  r.before = std::string(rest.substr(sizes[0], sizes[1]));
  r.after = std::string(rest.substr(sizes[0] + sizes[1]));
  return r;
}

bool IsCutShortRewrite(std::string_view now, std::string_view before, std::string_view after) {
  if (now == before || now == after) return false;
  // The first k bytes of after are written (1 <= k <= after's size): the
  // file is after[0, k) followed by before[k, end) while k is short of
  // before's size, and after[0, k) alone past it.
  std::size_t prefix = 0;  // bytes now has in common with after from the start
  while (prefix < now.size() && prefix < after.size() && now[prefix] == after[prefix]) ++prefix;
  if (now.size() > before.size()) return prefix == now.size();
  if (now.size() < before.size()) return false;
  // The same size as before: from some k on it is before's own end.
  std::size_t tail = now.size();  // where now and before start to agree to the end
  while (tail > 0 && now[tail - 1] == before[tail - 1]) --tail;
  return std::max<std::size_t>(tail, 1) <= prefix;
}

std::function<bool(int fd, std::string_view bytes, std::string* error)> RewriteWithRedoRecord(fs::path record,
                                                                                              std::string target) {
  return [record = std::move(record), target = std::move(target)](int fd, std::string_view bytes, std::string* error) {
    RedoRecord r;
    r.target = target;
    r.after = std::string(bytes);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !ReadOpenFile(fd, r.before, nullptr, kLargestContents, &st) ||
        bytes.size() > kLargestContents) {
      SetError(error, "cannot read " + target + " before rewriting it");
      return false;
    }
    r.identity = IdentityOf(st);
    // No record, no rewrite: the file stays as it was rather than risk it
    // being left half old, half new.
    std::string why;
    if (!WriteNewFile(record, RedoRecordBytes(r), 0600, &why)) {
      if (error) *error = "cannot keep a redo record for " + target + " (" + why + ")";
      return false;
    }
    if (!OverwriteOpenFile(fd, bytes)) {
      SetError(error, "cannot write " + target);
      // The old bytes back at once where the file takes them; otherwise the
      // record stays, for the next start.
      if (OverwriteOpenFile(fd, r.before)) RemoveRecord(record);
      return false;
    }
    RemoveRecord(record);
    return true;
  };
}

RedoOutcome FinishCutShortRewrite(const fs::path& record, const fs::path& target) {
  struct stat st {};
  if (lstat(record.c_str(), &st) != 0) return RedoOutcome::None;
  // Never read through a link: the record is a file this program wrote.
  std::string bytes;
  Descriptor in(S_ISREG(st.st_mode) ? OpenRegularFile(record, O_RDONLY | O_NOFOLLOW, nullptr) : -1);
  std::optional<RedoRecord> r;
  if (in.get() >= 0 && ReadOpenFile(in.get(), bytes, nullptr, kLargestRecord)) r = ParseRedoRecord(bytes);
  if (!r) {
    RemoveRecord(record);
    return RedoOutcome::Dropped;
  }
  if (r->target != target.string()) return RedoOutcome::Kept;

  Descriptor file(open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  std::string now;
  const bool same = file.get() >= 0 && fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) &&
                    IdentityOf(st) == r->identity && ReadOpenFile(file.get(), now, nullptr, kLargestContents, &st);
  // A file replaced or rewritten since (by the host, for its next caller)
  // is not the one the record speaks of, whatever it holds.
  if (!same || !IsCutShortRewrite(now, r->before, r->after)) {
    RemoveRecord(record);
    return RedoOutcome::Dropped;
  }
  if (!OverwriteOpenFile(file.get(), r->after)) return RedoOutcome::Kept;
  RemoveRecord(record);
  return RedoOutcome::Finished;
}

}  // namespace fenq
