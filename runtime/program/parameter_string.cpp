// The parameter string and its per-terminal store. Writes go to a temporary file in
// the same directory, then rename: a program killed mid-store leaves the old string.
#include "runtime/program/parameter_string.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/core/errors.h"

namespace suite {

namespace {

// Keeps the string in memory as fixed-width fields and carries it between processes in a file
// named after the terminal session. Fetch and store build that name the same way: the directory is
// resolved, created if needed and checked for privacy, then the session id is appended, so two
// programs meet only if both parts agree. The string and the key script position are both written
// by one routine that replaces the whole file. Failures surface as RuntimeError, but a string not
// yet stored reads as blanks and an unusable key script position as 0.
void Normalise(std::string& parameters) { parameters.resize(kParameterLength, ' '); }

bool IsAlnum(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// An empty HOME counts as unset and the password database is asked instead. An empty result leaves
// it to the caller to raise the error.
std::string HomeDirectory() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid())) return pw->pw_dir;
  return {};
}

// Creates each missing component with mode 0700.
void MakeDirectories(const std::string& path) {
  std::string partial;
  for (size_t i = 0; i <= path.size(); ++i) {
    // A prefix ends at each slash and at the end of the path; the leading slash is skipped because
    // it would give an empty name. "/a/b" makes "/a", then "/a/b".
    if (i == path.size() || (path[i] == '/' && i > 0)) {
      partial = path.substr(0, i);
      // EEXIST also comes back when the name is a plain file. In mid-path the next mkdir then
      // fails, and at the end CheckPrivate rejects it.
      if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
        throw RuntimeError(76, "Cannot create the directory " + partial + ": " + std::strerror(errno));
    }
  }
}

// Refuses a store directory another user could read, write or replace.
void CheckPrivate(const std::string& dir) {
  struct stat st{};
  // lstat does not follow a link, so a symbolic link standing at the directory's name is refused
  // even if it leads to a private directory.
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw RuntimeError(76, "The parameter store " + dir + " is not a directory.");
  // Any group or other permission bit is enough to refuse: mode 0750 leaves 0050 under the mask.
  if (st.st_uid != geteuid() || (st.st_mode & 0077) != 0)
    throw RuntimeError(75, "The parameter store " + dir + " must belong to you alone (mode 0700).");
}

// Writes a file of the store whole: a temporary file (0600, never through a link),
// then rename, so a program killed mid-write leaves the old contents.
void WriteStoreFile(const std::string& file, const std::string& bytes, const std::string& what) {
  const std::string temp = file + ".new";
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) throw RuntimeError(75, "Cannot store " + what + ": " + std::string(std::strerror(errno)));
  size_t put = 0;
  while (put < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + put, bytes.size() - put);
    // An interrupted call wrote nothing and is repeated; a short write only advances the count,
    // and the loop sends the rest.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The error number is saved first because close and unlink may overwrite it.
      const int err = errno;
      close(fd);
      unlink(temp.c_str());
      throw RuntimeError(err == ENOSPC ? 61 : 57, "Cannot store " + what + ": " + std::string(std::strerror(err)));
    }
    put += static_cast<size_t>(n);
  }
  // The mode given to open counts only when the file is created, so a temporary file left by a
  // killed program would keep its earlier mode without this.
  fchmod(fd, 0600);
  // Some file systems report a failed write only at close, so the old file is replaced only after
  // close has succeeded.
  if (close(fd) != 0 || rename(temp.c_str(), file.c_str()) != 0) {
    unlink(temp.c_str());
    throw RuntimeError(57, "Cannot store " + what + ": " + std::string(std::strerror(errno)));
  }
}

}  // namespace

std::string& ParameterString() {
  static std::string parameters(kParameterLength, ' ');
  return parameters;
}

std::string GetParameterField(const std::string& parameters, ParameterField field) {
  std::string out(field.width, ' ');
  for (int i = 0; i < field.width; ++i) {
    // Positions count from 1 and indexes from 0: the company code at position 10, width 2, is read
    // from indexes 9 and 10. Bytes past the end of a short string stay blank.
    const size_t at = static_cast<size_t>(field.position - 1 + i);
    if (at < parameters.size()) out[i] = parameters[at];
  }
  return out;
}

void SetParameterField(std::string& parameters, ParameterField field, std::string_view text) {
  // Bringing the string to full length first makes the indexes of fields within the 128 bytes
  // valid, even if the caller passed an empty string.
  Normalise(parameters);
  for (int i = 0; i < field.width; ++i)
    parameters[field.position - 1 + i] = i < static_cast<int>(text.size()) ? text[i] : ' ';
}

std::string TwoDigits(int value) {
  // The remainder keeps the sign of the value, so a negative one is shifted up: 107 gives "07",
  // and -3 gives "97".
  value %= 100;
  if (value < 0) value += 100;
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

int ParameterNumber(const std::string& parameters, ParameterField field) {
  int value = 0;
  for (char c : GetParameterField(parameters, field)) {
    // Blanks are skipped wherever they stand, so " 7" and "7 " both give 7. Any other non-digit
    // discards the digits already read: "1A" gives 0, not 1.
    if (c == ' ') continue;
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

int16_t GetParameterHandle(const std::string& parameters, int position) {
  const std::string two = GetParameterField(parameters, {position, 2});
  // Going through uint8_t keeps a byte above 127 from being sign-extended and spoiling the other
  // half. Bytes 0x64 0x00 give handle 100; two blanks give 0x2020, which is 8224.
  const auto lo = static_cast<uint8_t>(two[0]);
  const auto hi = static_cast<uint8_t>(two[1]);
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void SetParameterHandle(std::string& parameters, int position, int16_t handle) {
  const auto value = static_cast<uint16_t>(handle);
  // Low byte first, the order GetParameterHandle expects. The explicit length of 2 below matters
  // because either byte may be zero.
  const char two[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  SetParameterField(parameters, {position, 2}, std::string_view(two, 2));
}

std::string TerminalSessionId() {
  if (const char* id = std::getenv("SUITE_TERMINAL_ID"); id && *id) {
    std::string text(id);
    bool ok = text.size() <= 8;
    for (char c : text) ok = ok && IsAlnum(c);
    if (ok) return text;
    // A malformed id is an error and not a reason to try the terminal name. The id becomes part of
    // a file name, so a slash must not get through.
    throw RuntimeError(5, "SUITE_TERMINAL_ID must be up to 8 letters and digits.");
  }
  for (int fd = 0; fd <= 2; ++fd)
    if (const char* tty = ttyname(fd)) return SessionIdFromTerminalName(tty);
  return "console";
}

std::string SessionIdFromTerminalName(std::string_view ttyName) {
  if (ttyName.rfind("/dev/", 0) == 0) ttyName.remove_prefix(5);
  std::string id;
  for (char c : ttyName)
    if (IsAlnum(c)) id.push_back(c);
  // The end of the name is kept because that is where terminal numbers stand: "ttyACM0123" becomes
  // "yACM0123".
  if (id.size() > 8) id.erase(0, id.size() - 8);
  return id.empty() ? "console" : id;
}

std::string ParameterStoreDirectory() {
  std::string dir;
  if (const char* state = std::getenv("SUITE_STATE_DIR"); state && *state) {
    dir = state;
  } else if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
    dir = std::string(run) + "/accounting-suite";
  } else {
    const std::string home = HomeDirectory();
    if (home.empty()) throw RuntimeError(76, "No home directory for the parameter store.");
    dir = home + "/.local/state/accounting-suite";
  }
  // An existing directory keeps its owner and mode here, so the check has to follow even when
  // nothing was created.
  MakeDirectories(dir);
  CheckPrivate(dir);
  return dir;
}

void FetchParameterString(std::string& parameters) {
  const std::string file = ParameterStoreDirectory() + "/parameters-" + TerminalSessionId();
  // Blanks go in before the read, so a missing file gives a blank string and a short one leaves a
  // blank tail. Nothing of the caller's earlier contents remains.
  parameters.assign(kParameterLength, ' ');
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    if (errno == ENOENT) return;  // nothing stored yet on this terminal: 128 blanks
    throw RuntimeError(75, "Cannot read the parameter string: " + std::string(std::strerror(errno)));
  }
  size_t got = 0;
  while (got < static_cast<size_t>(kParameterLength)) {
    const ssize_t n = read(fd, parameters.data() + got, kParameterLength - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
}

void StoreParameterString(const std::string& parameters) {
  // The length is adjusted on a copy; the caller's string stays as it is.
  std::string bytes = parameters;
  Normalise(bytes);
  WriteStoreFile(ParameterStoreDirectory() + "/parameters-" + TerminalSessionId(), bytes, "the parameter string");
}

namespace {

std::string KeyScriptFile() { return ParameterStoreDirectory() + "/keys-" + TerminalSessionId(); }

// FNV-1a of the script text: the stored position belongs to that script only.
std::string ScriptDigest(std::string_view script) {
  // The multiplication is meant to wrap at 64 bits. The result holds digits and a hyphen but no
  // blank, so the first blank in the stored line marks where the position begins.
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : script) hash = (hash ^ c) * 1099511628211ull;
  return std::to_string(script.size()) + "-" + std::to_string(hash);
}

}  // namespace

void StoreKeyScriptPosition(std::string_view script, size_t position) {
  WriteStoreFile(KeyScriptFile(), ScriptDigest(script) + " " + std::to_string(position) + "\n",
                 "the key script position");
}

size_t TakeKeyScriptPosition(std::string_view script) {
  const std::string file = KeyScriptFile();
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return 0;
  // The longest line is 63 bytes: three numbers of up to 20 digits, a hyphen, a blank and a
  // newline. It fits in one read.
  char buffer[96] = {};
  const ssize_t n = read(fd, buffer, sizeof buffer - 1);
  close(fd);
  unlink(file.c_str());  // taken once: a program started later, not by this chain, starts over
  if (n <= 0) return 0;
  const std::string text(buffer, static_cast<size_t>(n));
  const size_t blank = text.find(' ');
  // The file is already removed here, so a position kept for a different script is dropped as well
  // as ignored.
  if (blank == std::string::npos || text.substr(0, blank) != ScriptDigest(script)) return 0;
  return static_cast<size_t>(std::strtoull(text.c_str() + blank + 1, nullptr, 10));
}

void ForgetKeyScriptPosition() { unlink(KeyScriptFile().c_str()); }

}  // namespace suite
