#include "platform/console/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstring>

namespace fenq {

namespace {

// PC scan codes of the letter keys, in the order a..z.
constexpr std::array<char, 26> kLetterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

struct EscapeKey {
  const char* sequence;  // what follows ESC
  char scanCode;
};

// The sequences of xterm, the Linux console, rxvt and VT220-style terminals.
constexpr EscapeKey kEscapeKeys[] = {
    {"[A", scan::Up},   {"[B", scan::Down},  {"[C", scan::Right}, {"[D", scan::Left},  {"OA", scan::Up},
    {"OB", scan::Down}, {"OC", scan::Right}, {"OD", scan::Left},  {"[H", scan::Home},  {"[F", scan::End},
    {"OH", scan::Home}, {"OF", scan::End},   {"[1~", scan::Home}, {"[2~", scan::Ins},  {"[3~", scan::Del},
    {"[4~", scan::End}, {"[5~", scan::PgUp}, {"[6~", scan::PgDn}, {"[7~", scan::Home}, {"[8~", scan::End},
    {"OP", scan::F1},   {"OQ", scan::F2},    {"OR", scan::F3},    {"OS", scan::F4},    {"[11~", scan::F1},
    {"[12~", scan::F2}, {"[13~", scan::F3},  {"[14~", scan::F4},  {"[15~", scan::F5},  {"[17~", scan::F6},
    {"[18~", scan::F7}, {"[19~", scan::F8},  {"[20~", scan::F9},  {"[21~", scan::F10}, {"[[A", scan::F1},
    {"[[B", scan::F2},  {"[[C", scan::F3},   {"[[D", scan::F4},   {"[[E", scan::F5},
};

bool IsPrefixOfSome(std::string_view rest) {
  for (const EscapeKey& k : kEscapeKeys) {
    std::string_view seq = k.sequence;
    if (seq.size() > rest.size() && seq.substr(0, rest.size()) == rest) return true;
  }
  return false;
}

}  // namespace

char AltLetterScanCode(char letter) {
  unsigned char c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(letter)));
  if (c < 'a' || c > 'z') return 0;
  return kLetterScanCodes[c - 'a'];
}

void KeyDecoder::Feed(std::string_view bytes) { buffer_.append(bytes); }

std::string KeyDecoder::Next(bool flush) {
  if (buffer_.empty()) return "";
  unsigned char first = static_cast<unsigned char>(buffer_[0]);
  if (first != 27) {
    buffer_.erase(0, 1);
    // Terminals send DEL for the Backspace key; the PC sends 8.
    if (first == 127) first = 8;
    // Raw mode keeps Enter as CR, but some terminals send LF.
    if (first == 10) first = 13;
    return std::string(1, static_cast<char>(first));
  }
  std::string_view rest = std::string_view(buffer_).substr(1);
  for (const EscapeKey& k : kEscapeKeys) {
    std::size_t n = std::strlen(k.sequence);
    if (rest.size() >= n && rest.substr(0, n) == k.sequence) {
      buffer_.erase(0, n + 1);
      return ExtendedKey(k.scanCode);
    }
  }
  if (!rest.empty() && IsPrefixOfSome(rest) && !flush) return "";
  if (rest.empty() && !flush) return "";
  if (!rest.empty() && AltLetterScanCode(rest[0]) != 0) {
    char code = AltLetterScanCode(rest[0]);
    buffer_.erase(0, 2);
    return ExtendedKey(code);
  }
  if (!rest.empty() && (rest[0] == '[' || rest[0] == 'O')) {
    // An unknown sequence: drop it up to its final byte rather than
    // handing the caller stray letters.
    std::size_t end = 2;
    while (end < buffer_.size() &&
           (static_cast<unsigned char>(buffer_[end]) < 0x40 || static_cast<unsigned char>(buffer_[end]) > 0x7e))
      ++end;
    if (end < buffer_.size() || flush) {
      buffer_.erase(0, std::min(end + 1, buffer_.size()));
      return Next(flush);
    }
    return "";
  }
  buffer_.erase(0, 1);
  return std::string(1, '\x1b');
}

namespace {
// One look at the fd: read only what is there, whatever VMIN the tty has.
ssize_t ReadAvailable(int fd, char* buf, std::size_t size, int waitMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, waitMs) <= 0 || (p.revents & POLLIN) == 0) return 0;
  return read(fd, buf, size);
}
}  // namespace

void TerminalKeyboard::Waited(short revents) {
  if (revents & (POLLHUP | POLLERR | POLLNVAL)) closed_ = true;
  quiet_ = (revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) == 0;
}

std::string TerminalKeyboard::PollKey() {
  std::string key = decoder_.Next(false);
  if (!key.empty() || quiet_) return key;
  char buf[64];
  ssize_t n = ReadAvailable(fd_, buf, sizeof buf, 0);
  if (n > 0) decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
  // A closed terminal once read dry is looked at no more.
  if (closed_ && n <= 0) fd_ = -1;
  key = decoder_.Next(false);
  if (!key.empty() || !decoder_.pending()) return key;
  // The rest of an escape sequence arrives within milliseconds; a lone ESC
  // does not, and is then the Esc key.
  for (int tries = 0; tries < 5 && key.empty(); ++tries) {
    n = ReadAvailable(fd_, buf, sizeof buf, 5);
    if (n > 0) decoder_.Feed(std::string_view(buf, static_cast<std::size_t>(n)));
    key = decoder_.Next(false);
  }
  if (key.empty()) key = decoder_.Next(true);
  return key;
}

}  // namespace fenq
