// Journal slots, journals and the completion of units whose program ended; see
// unit_registry.h.
#include "runtime/files/unit_registry.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <pthread.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

#include "runtime/files/open_modes.h"
#include "runtime/files/unit_store.h"

namespace suite::files_detail {
namespace {

constexpr const char* kFolder = "SUITE-UNITS";
constexpr const char* kRegistryName = "REGISTRY";
constexpr char kRegistryMagic[8] = {'S', 'U', 'I', 'T', 'E', 'R', 'E', 'G'};
constexpr uint32_t kRegistryVersion = 2;
constexpr size_t kHeaderSize = 64;
// A slot: state, owner's process id, unit number, files committed; then one
// word per file of the unit: the number of the unit whose part the file holds.
constexpr size_t kDoneAt = 32;
constexpr size_t kSlotSize = kDoneAt + 8 * kUnitFiles;
constexpr size_t kRegistrySize = 40960;
static_assert(kHeaderSize + kRegistrySlots * kSlotSize <= kRegistrySize, "the slots fit the registry");
// The owner of slot k holds a write lock on this byte + k for as long as it lives.
constexpr off_t kOwnerLockBase = off_t{1} << 20;
constexpr uint32_t kJournalMagic = 0x314A5553;  // "SUJ1"
constexpr uint32_t kKindJournal = 1;
constexpr uint32_t kKindLink = 2;
constexpr uint64_t kMaxJournal = uint64_t{1} << 30;

// ---- Bytes ------------------------------------------------------------------------------

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Set64(std::string& out, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xff);
}
// A check of a journal's bytes, eight at a time: a torn journal reads as never
// committed.
uint64_t Checksum(const char* data, size_t size) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    std::memcpy(&word, data + i, 8);
    h ^= word * 0xC2B2AE3D27D4EB4Full;
    h = ((h << 31) | (h >> 33)) * 0x9E3779B185EBCA87ull;
  }
  for (; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 0x100000001B3ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 32);
}

class Reader {
 public:
  Reader(const std::string& bytes, size_t from, size_t end) : bytes_(bytes), at_(from), end_(end) {}
  bool ok() const { return ok_; }
  bool done() const { return at_ == end_; }
  uint64_t Number(int width) {
    if (!ok_ || end_ - at_ < static_cast<size_t>(width)) {
      ok_ = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < width; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[at_ + static_cast<size_t>(i)])) << (8 * i);
    at_ += static_cast<size_t>(width);
    return v;
  }
  uint32_t U32() { return static_cast<uint32_t>(Number(4)); }
  uint64_t U64() { return Number(8); }
  uint8_t U8() { return static_cast<uint8_t>(Number(1)); }
  std::string Bytes(size_t n) {
    if (!ok_ || end_ - at_ < n) {
      ok_ = false;
      return {};
    }
    std::string out = bytes_.substr(at_, n);
    at_ += n;
    return out;
  }

 private:
  const std::string& bytes_;
  size_t at_;
  size_t end_;
  bool ok_ = true;
};

// A whole record of the journal file: magic, kind, length, ..., checksum. The
// part between the header and the checksum in `body`; false for a torn one.
bool WholeRecord(const std::string& bytes, uint32_t kind, size_t& bodyFrom, size_t& bodyEnd, uint64_t& unit) {
  Reader head(bytes, 0, bytes.size());
  if (head.U32() != kJournalMagic || head.U32() != kind) return false;
  const uint64_t length = head.U64();
  unit = head.U64();
  if (!head.ok() || length < 32 || length > bytes.size()) return false;
  Reader tail(bytes, static_cast<size_t>(length) - 8, static_cast<size_t>(length));
  if (tail.U64() != Checksum(bytes.data(), static_cast<size_t>(length) - 8)) return false;
  bodyFrom = 24;
  bodyEnd = static_cast<size_t>(length) - 8;
  return true;
}

std::string RecordHead(uint32_t kind, uint64_t unit) {
  std::string out;
  Put32(out, kJournalMagic);
  Put32(out, kind);
  Put64(out, 0);  // the length, set by Seal
  Put64(out, unit);
  return out;
}
void Seal(std::string& record) {
  Set64(record, 8, record.size() + 8);
  Put64(record, Checksum(record.data(), record.size()));
}

// A number no other unit of any program will carry: drawn afresh for each unit
// (a count kept in memory would start again the same in every child of a fork).
uint64_t NewUnitId() {
  uint64_t id = 0;
  while (id == 0) {
    if (getrandom(&id, sizeof id, 0) != static_cast<ssize_t>(sizeof id)) {
      static uint64_t counter = 0;
      id = (static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) * 1000003u) ^
           (static_cast<uint64_t>(getpid()) << 40) ^ ++counter;
    }
  }
  return id;
}

int SetLock(int fd, short type, off_t at) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = at;
  lock.l_len = 1;
  return fcntl(fd, F_OFD_SETLK, &lock);
}

// ---- The registries of this process ----------------------------------------------------

struct Registries {
  std::map<std::string, std::unique_ptr<Registry>> byDirectory;
};

bool gRegistriesInheritedByFork = false;

Registries& TheRegistries() {
  static Registries* registries = new Registries();
  static const int watching = pthread_atfork(nullptr, nullptr, [] { gRegistriesInheritedByFork = true; });
  static_cast<void>(watching);
  if (gRegistriesInheritedByFork) {
    // A child must not keep the parent's slots alive: its copies of the registry
    // descriptors close (the parent's locks stay with the parent's descriptors).
    // The objects stay allocated for the connections the child inherited.
    gRegistriesInheritedByFork = false;
    for (auto& entry : registries->byDirectory) entry.second.release()->~Registry();
    registries->byDirectory.clear();
  }
  return *registries;
}

}  // namespace

// ---- Registry -----------------------------------------------------------------------------

Registry::~Registry() {
  if (map_) munmap(map_, kRegistrySize);
  if (journalFd_ >= 0) close(journalFd_);
  if (fd_ >= 0) close(fd_);
  map_ = nullptr;
  journalFd_ = fd_ = -1;
  ownSlot_ = -1;
}

Registry* Registry::Of(const std::string& directory) {
  auto& all = TheRegistries().byDirectory;
  auto it = all.find(directory);
  if (it != all.end()) return it->second.get();
  std::unique_ptr<Registry> r(new Registry());
  if (!r->Open(directory)) return nullptr;
  Registry* raw = r.get();
  all[directory] = std::move(r);
  return raw;
}

bool Registry::Open(const std::string& directory) {
  directory_ = directory;
  folder_ = directory + "/" + kFolder;
  network_ = OnNetworkShare(directory + "/" + kRegistryName);
  const std::string path = folder_ + "/" + kRegistryName;
  fd_ = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0 && errno == ENOENT) {
    // Made whole under a temporary name and linked into place, so no program ever
    // sees a registry without its header.
    if (mkdir(folder_.c_str(), 0777) != 0 && errno != EEXIST) return false;
    const std::string temporary = path + ".new-" + std::to_string(getpid());
    unlink(temporary.c_str());
    const int made = open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (made < 0) return false;
    std::string header(kRegistryMagic, sizeof kRegistryMagic);
    Put32(header, kRegistryVersion);
    Put32(header, kRegistrySlots);
    Put64(header, NewUnitId());
    header.resize(kRegistrySize, '\0');
    const bool written = pwrite(made, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
                         (!network_ || fsync(made) == 0);
    close(made);
    if (written) static_cast<void>(link(temporary.c_str(), path.c_str()));  // EEXIST: another program's is there
    unlink(temporary.c_str());
    fd_ = open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  }
  writable_ = fd_ >= 0;
  if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd_ < 0) return false;
  struct stat st {};
  char header[kHeaderSize];
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(kRegistrySize) ||
      pread(fd_, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header) ||
      std::memcmp(header, kRegistryMagic, sizeof kRegistryMagic) != 0)
    return false;
  const std::string head(header, sizeof header);
  Reader read(head, sizeof kRegistryMagic, head.size());
  if (read.U32() != kRegistryVersion || read.U32() != kRegistrySlots) return false;
  id_ = read.U64();
  if (!network_) {
    // Shared memory is coherent between the programs of one machine; on a network
    // share each look is a read of the file instead.
    void* map = mmap(nullptr, kRegistrySize, PROT_READ | (writable_ ? PROT_WRITE : 0), MAP_SHARED, fd_, 0);
    if (map == MAP_FAILED) return false;
    map_ = static_cast<unsigned char*>(map);
  }
  return true;
}

std::string Registry::JournalName(int slot) const {
  char name[8];
  std::snprintf(name, sizeof name, "J%02d", slot);
  return folder_ + "/" + name;
}

Registry::SlotState Registry::Load(int slot) const {
  SlotState out;
  const size_t at = kHeaderSize + static_cast<size_t>(slot) * kSlotSize;
  if (map_) {
    out.state = __atomic_load_n(reinterpret_cast<uint32_t*>(map_ + at), __ATOMIC_ACQUIRE);
    out.unit = __atomic_load_n(reinterpret_cast<uint64_t*>(map_ + at + 8), __ATOMIC_ACQUIRE);
    out.committed = __atomic_load_n(reinterpret_cast<uint32_t*>(map_ + at + 16), __ATOMIC_ACQUIRE);
    return out;
  }
  unsigned char bytes[20];
  if (fd_ < 0 || pread(fd_, bytes, sizeof bytes, static_cast<off_t>(at)) != static_cast<ssize_t>(sizeof bytes)) return out;
  const std::string text(reinterpret_cast<char*>(bytes), sizeof bytes);
  Reader read(text, 0, text.size());
  out.state = read.U32();
  read.U32();
  out.unit = read.U64();
  out.committed = read.U32();
  return out;
}

bool Registry::AnyInUse(int except) const {
  if (!map_) {
    std::array<SlotState, kRegistrySlots> states;
    LoadAll(states);
    for (int k = 0; k < kRegistrySlots; ++k)
      if (k != except && states[static_cast<size_t>(k)].state != kSlotIdle) return true;
    return false;
  }
  // The state words alone: this is asked before every write transaction.
  for (int k = 0; k < kRegistrySlots; ++k) {
    const size_t at = kHeaderSize + static_cast<size_t>(k) * kSlotSize;
    if (k != except && __atomic_load_n(reinterpret_cast<uint32_t*>(map_ + at), __ATOMIC_ACQUIRE) != kSlotIdle)
      return true;
  }
  return false;
}

void Registry::LoadAll(std::array<SlotState, kRegistrySlots>& out) const {
  out.fill(SlotState{});
  if (map_) {
    for (int k = 0; k < kRegistrySlots; ++k) out[static_cast<size_t>(k)] = Load(k);
    return;
  }
  std::string bytes(kSlotSize * kRegistrySlots, '\0');
  if (fd_ < 0 || pread(fd_, bytes.data(), bytes.size(), kHeaderSize) != static_cast<ssize_t>(bytes.size())) return;
  for (int k = 0; k < kRegistrySlots; ++k) {
    Reader read(bytes, static_cast<size_t>(k) * kSlotSize, static_cast<size_t>(k + 1) * kSlotSize);
    SlotState& state = out[static_cast<size_t>(k)];
    state.state = read.U32();
    read.U32();
    state.unit = read.U64();
    state.committed = read.U32();
  }
}

int16_t Registry::Store(int slot, const SlotState& value) {
  if (!writable_) return kStatusReadOnly;
  const size_t at = kHeaderSize + static_cast<size_t>(slot) * kSlotSize;
  if (map_) {
    // The unit first, then the state: who sees the state sees its unit.
    __atomic_store_n(reinterpret_cast<uint32_t*>(map_ + at + 4), static_cast<uint32_t>(getpid()), __ATOMIC_RELAXED);
    __atomic_store_n(reinterpret_cast<uint64_t*>(map_ + at + 8), value.unit, __ATOMIC_RELEASE);
    __atomic_store_n(reinterpret_cast<uint32_t*>(map_ + at + 16), value.committed, __ATOMIC_RELEASE);
    __atomic_store_n(reinterpret_cast<uint32_t*>(map_ + at), value.state, __ATOMIC_RELEASE);
    return kStatusOk;
  }
  std::string bytes;
  Put32(bytes, value.state);
  Put32(bytes, static_cast<uint32_t>(getpid()));
  Put64(bytes, value.unit);
  Put32(bytes, value.committed);
  if (pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at)) != static_cast<ssize_t>(bytes.size()))
    return StatusFromErrno(errno);
  if (fdatasync(fd_) != 0) return StatusFromErrno(errno);
  return kStatusOk;
}

bool Registry::Done(int slot, int file, uint64_t unit) const {
  if (file < 0 || file >= kUnitFiles) return false;
  const size_t at = kHeaderSize + static_cast<size_t>(slot) * kSlotSize + kDoneAt + 8 * static_cast<size_t>(file);
  if (map_) return __atomic_load_n(reinterpret_cast<uint64_t*>(map_ + at), __ATOMIC_ACQUIRE) == unit;
  unsigned char bytes[8];
  if (fd_ < 0 || pread(fd_, bytes, sizeof bytes, static_cast<off_t>(at)) != static_cast<ssize_t>(sizeof bytes))
    return false;
  const std::string text(reinterpret_cast<char*>(bytes), sizeof bytes);
  Reader read(text, 0, text.size());
  return read.U64() == unit;
}

void Registry::MarkDone(int slot, int file, uint64_t unit) {
  if (!writable_ || file < 0 || file >= kUnitFiles) return;
  // One word per file holding the unit's number: a mark made late for an earlier
  // unit of the slot never counts for a later one.
  const size_t at = kHeaderSize + static_cast<size_t>(slot) * kSlotSize + kDoneAt + 8 * static_cast<size_t>(file);
  if (map_) {
    __atomic_store_n(reinterpret_cast<uint64_t*>(map_ + at), unit, __ATOMIC_RELEASE);
    return;
  }
  std::string bytes;
  Put64(bytes, unit);
  if (pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at)) == static_cast<ssize_t>(bytes.size()))
    fdatasync(fd_);
}

bool Registry::OwnerAlive(int slot) const {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = kOwnerLockBase + slot;
  lock.l_len = 1;
  if (fcntl(fd_, F_OFD_GETLK, &lock) != 0) return true;  // cannot tell: never touch it
  return lock.l_type != F_UNLCK;
}

int16_t Registry::OwnSlot(int& slot) {
  if (ownSlot_ >= 0) {
    slot = ownSlot_;
    return kStatusOk;
  }
  if (!writable_) return kStatusReadOnly;
  const int start = static_cast<int>(static_cast<unsigned>(getpid()) % kRegistrySlots);
  for (int i = 0; i < kRegistrySlots; ++i) {
    const int k = (start + i) % kRegistrySlots;
    if (Load(k).state != kSlotIdle) continue;
    if (SetLock(fd_, F_WRLCK, kOwnerLockBase + k) != 0) continue;
    // Held now: no one else can take it or clear it; it must still be idle.
    if (Load(k).state != kSlotIdle) {
      SetLock(fd_, F_UNLCK, kOwnerLockBase + k);
      continue;
    }
    journalFd_ = open(JournalName(k).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (journalFd_ < 0) {
      const int16_t status = StatusFromErrno(errno);
      SetLock(fd_, F_UNLCK, kOwnerLockBase + k);
      return status;
    }
    ownSlot_ = k;
    slot = k;
    return kStatusOk;
  }
  NoteFailureDetail(EAGAIN);
  return kStatusBusy;
}

void Registry::Orphan() {
  if (ownSlot_ < 0) return;
  SetLock(fd_, F_UNLCK, kOwnerLockBase + ownSlot_);
  if (journalFd_ >= 0) close(journalFd_);
  journalFd_ = -1;
  ownSlot_ = -1;
}

void Registry::ClearIfStill(int slot, const SlotState& expected) {
  if (!writable_ || slot == ownSlot_) return;
  if (SetLock(fd_, F_WRLCK, kOwnerLockBase + slot) != 0) return;  // a live program has it
  const SlotState now = Load(slot);
  if (now.state == expected.state && now.unit == expected.unit) Store(slot, SlotState{kSlotIdle, now.unit, 0});
  SetLock(fd_, F_UNLCK, kOwnerLockBase + slot);
}

int16_t Registry::WriteJournal(int slot, const std::string& bytes) {
  if (slot != ownSlot_ || journalFd_ < 0) return kStatusNotOpen;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = pwrite(journalFd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return StatusFromErrno(errno);
    }
    done += static_cast<size_t>(n);
  }
  // Locally a killed program loses nothing of the page cache; on a share the
  // journal must be on the server before the first file is committed.
  if (network_ && fdatasync(journalFd_) != 0) return StatusFromErrno(errno);
  return kStatusOk;
}

int16_t Registry::ReadJournal(int slot, std::string& bytes) const {
  bytes.clear();
  const int fd = open(JournalName(slot).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return StatusFromErrno(errno);
  char head[24];
  int16_t status = kStatusOk;
  if (pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) {
    status = kStatusCorrupt;
  } else {
    const std::string text(head, sizeof head);
    Reader read(text, 8, text.size());
    const uint64_t length = read.U64();
    if (length < sizeof head || length > kMaxJournal) {
      status = kStatusCorrupt;
    } else {
      bytes.resize(static_cast<size_t>(length));
      size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n <= 0) {
          if (n < 0 && errno == EINTR) continue;
          break;
        }
        done += static_cast<size_t>(n);
      }
      if (done != bytes.size()) status = kStatusCorrupt;
    }
  }
  close(fd);
  return status;
}

// ---- Journals ----------------------------------------------------------------------------

namespace {

struct Op {
  Sql id = kSqlBegin;
  int changes = 0;
  struct Value {
    Param::Kind kind;
    int64_t number;
    std::string bytes;
  };
  std::vector<Value> values;
};

struct PendingFile {
  std::string path;
  uint64_t device = 0;
  uint64_t inode = 0;
  std::vector<Op> ops;
  bool done = false;
};

// A unit of an ended program, as its journal has it.
struct PendingUnit {
  uint64_t unit = 0;
  uint64_t registryId = 0;  // of the unit's first directory, whose slot keeps its files' marks
  uint32_t slot = 0;
  Registry* home = nullptr;
  std::vector<PendingFile> files;
};

bool DecodeOps(const std::string& log, uint32_t count, std::vector<Op>& ops) {
  Reader read(log, 0, log.size());
  for (uint32_t i = 0; i < count; ++i) {
    Op op;
    const uint8_t id = read.U8();
    const uint8_t n = read.U8();
    op.changes = static_cast<int>(read.U32());
    if (!read.ok() || id >= kSqlCount_) return false;
    op.id = static_cast<Sql>(id);
    for (uint8_t k = 0; k < n; ++k) {
      Op::Value v{static_cast<Param::Kind>(read.U8()), 0, {}};
      if (v.kind == Param::Number) v.number = static_cast<int64_t>(read.U64());
      else if (v.kind == Param::Bytes) v.bytes = read.Bytes(read.U32());
      else if (v.kind != Param::Null) return false;
      op.values.push_back(std::move(v));
    }
    if (!read.ok()) return false;
    ops.push_back(std::move(op));
  }
  return read.done();
}

bool DecodeJournal(const std::string& bytes, uint64_t unit, PendingUnit& out) {
  size_t from = 0;
  size_t end = 0;
  uint64_t recorded = 0;
  if (!WholeRecord(bytes, kKindJournal, from, end, recorded) || recorded != unit) return false;
  Reader read(bytes, from, end);
  out.unit = unit;
  out.registryId = read.U64();
  out.slot = read.U32();
  const uint32_t files = read.U32();
  if (files > static_cast<uint32_t>(kUnitFiles)) return false;
  for (uint32_t i = 0; read.ok() && i < files; ++i) {
    PendingFile f;
    f.path = read.Bytes(read.U32());
    f.device = read.U64();
    f.inode = read.U64();
    const uint32_t count = read.U32();
    const std::string log = read.Bytes(read.U32());
    if (!read.ok() || !DecodeOps(log, count, f.ops)) return false;
    out.files.push_back(std::move(f));
  }
  return read.ok() && read.done();
}

std::string EncodeJournal(uint64_t unit, const Registry& home, int homeSlot, const std::vector<Connection*>& files) {
  std::string out = RecordHead(kKindJournal, unit);
  Put64(out, home.id());
  Put32(out, static_cast<uint32_t>(homeSlot));
  Put32(out, static_cast<uint32_t>(files.size()));
  for (const Connection* c : files) {
    Put32(out, static_cast<uint32_t>(c->path().size()));
    out += c->path();
    Put64(out, static_cast<uint64_t>(c->device()));
    Put64(out, static_cast<uint64_t>(c->inode()));
    Put32(out, c->unitLogCount);
    Put32(out, static_cast<uint32_t>(c->unitLog.size()));
    out += c->unitLog;
  }
  Seal(out);
  return out;
}

std::string EncodeLink(uint64_t unit, const Registry& home, int homeSlot) {
  std::string out = RecordHead(kKindLink, unit);
  Put64(out, home.id());
  Put32(out, static_cast<uint32_t>(homeSlot));
  Put32(out, static_cast<uint32_t>(home.directory().size()));
  out += home.directory();
  Seal(out);
  return out;
}

// Units read from journals, by (registry, slot, unit).
std::map<std::tuple<const Registry*, int, uint64_t>, std::unique_ptr<PendingUnit>>& PendingUnits() {
  static auto* pending = new std::map<std::tuple<const Registry*, int, uint64_t>, std::unique_ptr<PendingUnit>>();
  return *pending;
}

// The unit a slot of an ended program holds, or nullptr when it owes no file
// anything (never committed, or completed and cleared meanwhile).
PendingUnit* LoadPending(Registry& r, int slot, const Registry::SlotState& state) {
  auto& cache = PendingUnits();
  const auto key = std::make_tuple(static_cast<const Registry*>(&r), slot, state.unit);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second.get();
  std::string bytes;
  auto unit = std::make_unique<PendingUnit>();
  if (state.state == kSlotCommitting) {
    const int16_t readStatus = r.ReadJournal(slot, bytes);
    if (readStatus != kStatusOk && readStatus != kStatusCorrupt) return nullptr;  // cannot tell now
    if (readStatus != kStatusOk || !DecodeJournal(bytes, state.unit, *unit) || unit->registryId != r.id() ||
        unit->slot != static_cast<uint32_t>(slot)) {
      // The state is set only after the whole journal: a torn one was never committed.
      r.ClearIfStill(slot, state);
      return nullptr;
    }
    unit->home = &r;
  } else if (state.state == kSlotPrepared) {
    size_t from = 0;
    size_t end = 0;
    uint64_t recorded = 0;
    const int16_t readStatus = r.ReadJournal(slot, bytes);
    if (readStatus != kStatusOk && readStatus != kStatusCorrupt) return nullptr;  // cannot tell now
    if (readStatus != kStatusOk || !WholeRecord(bytes, kKindLink, from, end, recorded) || recorded != state.unit) {
      r.ClearIfStill(slot, state);
      return nullptr;
    }
    Reader read(bytes, from, end);
    const uint64_t homeId = read.U64();
    const uint32_t homeSlot = read.U32();
    const std::string homeDirectory = read.Bytes(read.U32());
    if (!read.ok() || homeSlot >= kRegistrySlots) {
      r.ClearIfStill(slot, state);
      return nullptr;
    }
    Registry* home = Registry::Of(homeDirectory);
    if (!home) return nullptr;  // cannot tell now
    const Registry::SlotState there = home->Load(static_cast<int>(homeSlot));
    if (home->id() != homeId || there.state != kSlotCommitting || there.unit != state.unit) {
      // Never committed, or completed and cleared in its first directory.
      r.ClearIfStill(slot, state);
      return nullptr;
    }
    std::string journal;
    if (home->ReadJournal(static_cast<int>(homeSlot), journal) != kStatusOk ||
        !DecodeJournal(journal, state.unit, *unit) || unit->registryId != homeId)
      return nullptr;  // its first directory's completion will see to it
    unit->home = home;
  } else {
    return nullptr;
  }
  PendingUnit* raw = unit.get();
  cache[key] = std::move(unit);
  return raw;
}

int IndexOf(const PendingUnit& unit, const Connection& c) {
  for (size_t i = 0; i < unit.files.size(); ++i) {
    const PendingFile& f = unit.files[i];
    if (f.inode == static_cast<uint64_t>(c.inode()) &&
        (f.device == static_cast<uint64_t>(c.device()) || f.path == c.path()))
      return static_cast<int>(i);
  }
  return -1;
}

// Runs the file's part again in a savepoint; `ran` true when the file was as the
// unit found it (the part is now in the transaction), false when it holds the part
// already (the savepoint is dropped).
int16_t ReplayInto(Connection& c, const PendingFile& file, bool& ran) {
  ran = false;
  int rc = c.Run(kSqlSavepoint, {});
  if (rc != SQLITE_DONE) return StatusFromSqlite(c.db(), rc);
  std::vector<Param> params;
  int16_t status = kStatusOk;
  bool differs = false;
  for (const Op& op : file.ops) {
    params.clear();
    for (const Op::Value& v : op.values) params.push_back(Param{v.kind, v.number, &v.bytes});
    status = c.Replay(op.id, params, op.changes, differs);
    if (status != kStatusOk || differs) break;
  }
  if (status != kStatusOk || differs) {
    c.Run(kSqlRollbackTo, {});
    c.Run(kSqlRelease, {});
    return status;
  }
  rc = c.Run(kSqlRelease, {});
  if (rc != SQLITE_DONE) return StatusFromSqlite(c.db(), rc);
  ran = true;
  return kStatusOk;
}

// How a file is given its part: in the write transaction it has just begun (and
// written nothing in); by taking its write lock as any write does; or by one try
// at the lock, for a unit whose program looks alive (it may be ending: its locks
// are let go one by one, the data files' before the registry's).
enum class Take { InTransaction, Wait, TryOnce };

// True when file `index` of the unit holds its part by the slot's account: the
// slot counts it as committed, marks it done, or holds the unit no longer (every
// file was done when it was set idle).
bool AccountedDone(const PendingUnit& unit, int index) {
  const Registry::SlotState state = unit.home->Load(static_cast<int>(unit.slot));
  if (state.unit != unit.unit || state.state != kSlotCommitting) return true;
  return static_cast<uint32_t>(index) < state.committed || unit.home->Done(static_cast<int>(unit.slot), index, unit.unit);
}

// Gives the file its part of the unit unless it holds it; `holds` true once it
// does (and the slot marks it done).
int16_t CompleteFile(Connection& c, const PendingUnit& unit, int index, Take take, bool& holds) {
  holds = false;
  if (AccountedDone(unit, index)) {
    holds = true;
    return kStatusOk;
  }
  const PendingFile& file = unit.files[static_cast<size_t>(index)];
  bool ran = false;
  if (take == Take::InTransaction) {
    int16_t status = ReplayInto(c, file, ran);
    if (status != kStatusOk) return status;
    if (ran) {
      UnitStep();
      // The part is committed on its own, before this transaction's own writes.
      status = c.CommitWrite();
      if (status != kStatusOk) return status;
      ++c.writes;
    }
    UnitStep();
    unit.home->MarkDone(static_cast<int>(unit.slot), index, unit.unit);
    holds = true;
    return ran ? c.BeginWriteRaw() : kStatusOk;
  }
  // A file this program is writing in a unit of its own was settled when the
  // unit took its write lock; nothing to take here.
  if (c.inUnit || c.InTransaction()) return kStatusOk;
  int16_t status = c.BeginWriteRaw(take == Take::Wait);
  if (status == kStatusBusy && take == Take::TryOnce) return kStatusOk;
  if (status != kStatusOk) return status;
  if (!AccountedDone(unit, index)) status = ReplayInto(c, file, ran);
  if (status != kStatusOk) {
    c.RollbackWrite();
    return status;
  }
  if (ran) {
    UnitStep();
    status = c.CommitWrite();
    if (status != kStatusOk) return status;
    ++c.writes;
  } else {
    c.RollbackWrite();
  }
  UnitStep();
  unit.home->MarkDone(static_cast<int>(unit.slot), index, unit.unit);
  holds = true;
  return kStatusOk;
}

// Completes the unit's other files where that can be done now and sets its
// slots idle once every file holds it.
void FinishUnit(Registry& r, int slot, const Registry::SlotState& state, PendingUnit& unit) {
  bool all = true;
  for (size_t i = 0; i < unit.files.size(); ++i) {
    PendingFile& f = unit.files[i];
    const int index = static_cast<int>(i);
    if (f.done) continue;
    struct stat st {};
    if (lstat(f.path.c_str(), &st) != 0) {
      if (errno == ENOENT) {
        f.done = true;  // deleted since: nothing left to give it
      } else {
        all = false;
      }
      continue;
    }
    if (static_cast<uint64_t>(st.st_ino) != f.inode) {
      f.done = true;  // replaced since by another file of that name
      continue;
    }
    if (std::shared_ptr<Connection> pooled = Connection::PooledCurrent(st.st_dev, st.st_ino)) {
      bool holds = false;
      if (CompleteFile(*pooled, unit, index, Take::Wait, holds) == kStatusOk && holds) {
        f.done = true;
      } else {
        all = false;
      }
      continue;
    }
    // A connection of its own, while no program holds the file to itself.
    const int hold = open(KeyFileName(f.path).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    bool completed = false;
    if (hold >= 0 && TakeReaderHold(hold) == LockResult::Granted) {
      std::unique_ptr<Connection> own;
      bool holds = false;
      completed = Connection::OpenUnpooled(f.path, own) == kStatusOk && own->inode() == st.st_ino &&
                  CompleteFile(*own, unit, index, Take::Wait, holds) == kStatusOk && holds;
    }
    if (hold >= 0) close(hold);
    if (completed) {
      f.done = true;
    } else {
      all = false;
    }
  }
  if (!all) return;
  r.ClearIfStill(slot, state);
  if (unit.home && unit.home != &r)
    unit.home->ClearIfStill(static_cast<int>(unit.slot), Registry::SlotState{kSlotCommitting, unit.unit, 0});
  PendingUnits().erase(std::make_tuple(static_cast<const Registry*>(&r), slot, state.unit));
}

void RollBackEvery(const std::vector<Connection*>& files) {
  for (Connection* c : files) c->RollbackWrite();
}

}  // namespace

bool UnitsPendingIn(const std::string& directory) {
  Registry* r = RegistryOf(directory);
  return r && r->AnyInUse(r->ownSlot());
}

int16_t SettleUnitsOwed(Connection& c, bool inWriteTransaction) {
  Registry* r = c.registry();
  if (!r || !r->AnyInUse(r->ownSlot())) return kStatusOk;
  std::array<Registry::SlotState, kRegistrySlots> states;
  r->LoadAll(states);
  for (int k = 0; k < kRegistrySlots; ++k) {
    const Registry::SlotState state = states[static_cast<size_t>(k)];
    if (state.state == kSlotIdle || k == r->ownSlot()) continue;
    const bool alive = r->OwnerAlive(k);
    PendingUnit* unit = LoadPending(*r, k, state);
    if (!unit) continue;
    const int index = IndexOf(*unit, c);
    if (index >= 0 && !unit->files[static_cast<size_t>(index)].done) {
      PendingFile& file = unit->files[static_cast<size_t>(index)];
      const Take take = inWriteTransaction ? Take::InTransaction : alive ? Take::TryOnce : Take::Wait;
      bool holds = false;
      const int16_t status = CompleteFile(c, *unit, index, take, holds);
      if (status != kStatusOk) return status;
      if (holds) file.done = true;
    }
    if (!alive && !inWriteTransaction && !UnitOpen()) FinishUnit(*r, k, state, *unit);
  }
  return kStatusOk;
}

int16_t CommitAcrossFiles(const std::vector<Connection*>& files) {
  if (files.size() > static_cast<size_t>(kUnitFiles)) {
    NoteFailureDetail(E2BIG);
    RollBackEvery(files);
    return kStatusBadOperation;
  }
  // Each directory of the unit gets this program's slot there.
  std::vector<Registry*> registries;
  for (Connection* c : files) {
    Registry* r = c->registry();
    if (!r) {
      NoteFailureDetail(EACCES);
      RollBackEvery(files);
      return kStatusIoError;
    }
    if (std::find(registries.begin(), registries.end(), r) == registries.end()) registries.push_back(r);
  }
  for (Registry* r : registries) {
    int slot = 0;
    const int16_t status = r->OwnSlot(slot);
    if (status != kStatusOk) {
      RollBackEvery(files);
      return status;
    }
  }
  Registry& home = *registries.front();
  const int homeSlot = home.ownSlot();
  const uint64_t unit = NewUnitId();
  const std::string journal = EncodeJournal(unit, home, homeSlot, files);
  auto idleAgain = [&] {
    for (Registry* r : registries) r->Store(r->ownSlot(), Registry::SlotState{kSlotIdle, unit, 0});
  };
  for (size_t i = 1; i < registries.size(); ++i) {
    Registry& r = *registries[i];
    int16_t status = r.WriteJournal(r.ownSlot(), EncodeLink(unit, home, homeSlot));
    UnitStep();
    if (status == kStatusOk) status = r.Store(r.ownSlot(), Registry::SlotState{kSlotPrepared, unit, 0});
    UnitStep();
    if (status != kStatusOk) {
      idleAgain();
      RollBackEvery(files);
      return status;
    }
  }
  int16_t status = home.WriteJournal(homeSlot, journal);
  UnitStep();
  if (status == kStatusOk) status = home.Store(homeSlot, Registry::SlotState{kSlotCommitting, unit, 0});
  UnitStep();
  if (status != kStatusOk) {
    idleAgain();
    RollBackEvery(files);
    return status;
  }
  // Committed: from here on the unit is completed, by this program or another.
  for (Connection* c : files) c->inUnit = false;
  for (size_t i = 0; i < files.size(); ++i) {
    status = files[i]->CommitWrite();
    UnitStep();
    if (status == kStatusOk) {
      ++files[i]->writes;
      home.Store(homeSlot, Registry::SlotState{kSlotCommitting, unit, static_cast<uint32_t>(i + 1)});
      continue;
    }
    if (i == 0) {
      idleAgain();
      RollBackEvery(files);
      return status;
    }
    // A file refused its commit after another took it: the rest is left to the
    // completion of an ended program's unit, which this program starts itself.
    RollBackEvery(files);
    for (Registry* r : registries) r->Orphan();
    for (size_t j = i; j < files.size(); ++j) SettleUnitsOwed(*files[j], false);
    return kStatusOk;
  }
  idleAgain();
  return kStatusOk;
}

}  // namespace suite::files_detail
