// Report output to printers, disk files and the screen's line store.
#include "runtime/reports/report_output.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/core/dos_path.h"
#include "runtime/reports/printer_table.h"

// Sends the lines of one report at a time to the screen's line store, a disk file or a printer, as
// Destination says: "S", "D" or "1" to "4". OpenReportOutput prepares the target, NewReportPage,
// ReportHeading and ReportLine fill it, and FinishReportOutput closes it and, for a spooled
// printer, hands the finished file to lp. The public state is in SharedReport and the descriptor
// behind it in Out. A write failure is kept in WriteStatus, which stops further writing and is
// reported by CheckReportLine and at the finish.
extern char** environ;

namespace suite {

namespace {

struct OutputFile {
  int fd = -1;
  bool pageOpen = false;  // lines stand on a page no form feed has finished yet
  std::string spoolPath;  // printer through the spooler: the private spool file
  // Points into the shared printer table and owns nothing; reloading that table during a report
  // changes what the finish reads here.
  const PrinterEntry* printer = nullptr;
};

OutputFile& Out() {
  static OutputFile out;
  return out;
}

// Also guards the table index: only after this test may the character be turned into a number from
// 1 to 4.
bool IsPrinter(const std::string& d) { return d.size() == 1 && d[0] >= '1' && d[0] <= '4'; }

void WriteBytes(std::string_view bytes) {
  ReportOutput& r = SharedReport();
  // After the first failure nothing more is written, so the first cause stays on record and no
  // later text follows a gap.
  if (!r.IsOpen || r.WriteStatus != 0 || bytes.empty()) return;
  size_t put = 0;
  // write may take only part of the bytes, so the loop goes on from where it stopped; an
  // interrupted call is simply repeated.
  while (put < bytes.size()) {
    const ssize_t n = write(Out().fd, bytes.data() + put, bytes.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // 61 stands for a full disk or an exhausted quota, 57 for other output failures.
      r.WriteStatus = (errno == ENOSPC || errno == EDQUOT) ? 61 : 57;
      return;
    }
    put += static_cast<size_t>(n);
  }
  // Tells the finish whether a closing form feed is due: text sets it, a form feed as last byte
  // clears it.
  Out().pageOpen = bytes.back() != '\f';
}

std::string TempDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  return (tmp && *tmp) ? tmp : "/tmp";
}

// Runs the spooler on the spool file; 0 when it took the job, else a message.
std::string Spool(const std::string& file, const PrinterEntry& printer, const std::string& title) {
  // The arguments are passed as a list and not through a shell, so blanks or quotes in a title
  // need no escaping.
  std::vector<std::string> args = {"lp"};
  if (!printer.Queue.empty()) args.insert(args.end(), {"-d", printer.Queue});
  if (!title.empty()) args.insert(args.end(), {"-t", title});
  args.push_back(file);  // an absolute path: never read as an option
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must neither change nor go away until
  // the spawn has returned.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::string errFile = TempDirectory() + "/suite-lp-XXXXXX";
  const int errFd = mkstemp(errFile.data());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // The spooler's error output goes to a temporary file, from which its first line is quoted if it
  // refuses the job. Without that file the job still runs, only with a shorter message.
  if (errFd >= 0) posix_spawn_file_actions_adddup2(&actions, errFd, 2);
  // Nothing else passes to the spooler: above all no module lock hold (those are
  // kept open across program starts), which a lingering spooler would keep on.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "lp", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  std::string detail;
  int exitCode = -1;
  if (rc != 0) {
    // posix_spawnp returns the error number itself and need not set errno, so the text is made
    // from `rc`.
    detail = std::string("the print spooler (lp) could not be started: ") + std::strerror(rc);
  } else {
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // A spooler ended by a signal has no exit code; -1 makes it count as a refusal.
    exitCode = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  }
  if (errFd >= 0) {
    char buffer[200] = {};
    // The child wrote through a copy of this descriptor and so moved the common file position;
    // pread from 0 reads from the start regardless.
    const ssize_t n = pread(errFd, buffer, sizeof buffer - 1, 0);
    std::string said = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    if (const size_t nl = said.find('\n'); nl != std::string::npos) said.resize(nl);
    if (rc == 0 && exitCode != 0) detail = "the print spooler refused the report" + (said.empty() ? "" : " (" + said + ")");
    close(errFd);
    unlink(errFile.c_str());
  } else if (rc == 0 && exitCode != 0) {
    detail = "the print spooler refused the report";
  }
  // An empty text means that lp ended with exit code 0.
  return detail;
}

}  // namespace

// Finds the database a name belongs to and looks at its first bytes. A side file counts with its
// database: "X.K01-wal" loses "-wal" and then becomes "X.D01". A name whose database cannot be
// opened for reading counts as no data file.
bool IsSuiteDataFile(const std::string& path) {
  std::string database = path;
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    const std::string suffix(side);
    if (database.size() > suffix.size() &&
        database.compare(database.size() - suffix.size(), suffix.size(), suffix) == 0) {
      database.erase(database.size() - suffix.size());
      break;
    }
  }
  // A key file's database is its partner: the "K" after the last point becomes "D".
  const size_t dot = database.rfind('.');
  const size_t slash = database.rfind('/');
  // The point must lie behind the last slash, so a folder called "a.K" does not alter the name of
  // a file inside it.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < database.size() &&
      (database[dot + 1] == 'K' || database[dot + 1] == 'k'))
    database[dot + 1] = database[dot + 1] == 'K' ? 'D' : 'd';
  // O_NONBLOCK keeps the open from waiting when the name is a pipe with no writer.
  const int fd = open(database.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st{};
  char header[16] = {};
  const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  // The 16 bytes compared are the 15 characters and the closing NUL, which belongs to the SQLite
  // header too.
  const bool sqlite = regular && read(fd, header, sizeof header) == static_cast<ssize_t>(sizeof header) &&
                      std::memcmp(header, "SQLite format 3", 16) == 0;
  close(fd);
  return sqlite;
}

ReportOutput& SharedReport() {
  static ReportOutput report;
  return report;
}

// Turns a typed name into a path. A bare name goes into the data path, a name with "/" is taken as
// typed, and a DOS form goes through MapDosPath first. An empty result means the name is blank,
// holds control characters or cannot be mapped.
std::string ResolveReportFileName(std::string_view typedName, std::string_view dataPath) {
  const size_t first = typedName.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::string name(typedName.substr(first));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return {};
  const bool dosForm = name.find('\\') != std::string::npos ||
                       (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])));
  if (dosForm) {
    const std::optional<MappedPath> mapped = MapDosPath(name);
    if (!mapped || mapped->path.empty()) return {};
    // A path mapped from a drive is complete; otherwise the mapped name is still placed under the
    // data path below.
    if (mapped->onDrive) return mapped->path;
    name = mapped->path;
  } else if (name.find('/') != std::string::npos) {
    return name;
  }
  std::string dir(dataPath);
  while (!dir.empty() && dir.back() == ' ') dir.pop_back();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + name;
}

// Returns an empty text when no problem is found. It only looks and creates nothing, so the later
// open can still fail and has its own check.
std::string ReportFileProblem(const std::string& path) {
  struct stat st{};
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return path + " is a folder, not a file.";
    if (access(path.c_str(), W_OK) != 0) return path + " cannot be written: " + std::strerror(errno) + ".";
    return {};
  }
  const size_t slash = path.rfind('/');
  // For "/x" the folder is "/", not an empty text; a name without a slash belongs to the current
  // directory.
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "The folder " + folder + " does not exist.";
  // Creating a file takes both write and search permission on its folder.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return path + " cannot be written: the folder " + folder + " refuses it (" + std::strerror(errno) + ").";
  return {};
}

void OpenReportOutput(int& status) {
  ReportOutput& r = SharedReport();
  OutputFile& out = Out();
  if (r.IsOpen) {
    int ignored = 0;
    FinishReportOutput(ignored);
  }
  out = OutputFile{};
  r.PageNumber = 0;
  r.WriteStatus = 0;
  r.Problem.clear();
  // Problem and the screen lines are emptied only here, so they can still be read after a report
  // has finished.
  r.ScreenLines.clear();
  status = 0;
  if (r.Destination == "S") {
    r.IsOpen = true;
    return;
  }
  if (r.Destination == "D") {
    // A missing name gives status 75 without a text in Problem.
    if (r.DiskFileName.empty()) {
      status = 75;
      return;
    }
    // This has to come before the open below, because O_TRUNC would empty a database at once.
    if (IsSuiteDataFile(r.DiskFileName)) {
      status = 75;
      r.Problem = "The report file " + r.DiskFileName + " is a data file of the suite; it is left as it is.";
      return;
    }
    out.fd = open(r.DiskFileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out.fd < 0) {
      status = 75;
      r.Problem = "The report file " + r.DiskFileName + " cannot be created: " + std::strerror(errno);
      return;
    }
    r.IsOpen = true;
    return;
  }
  if (!IsPrinter(r.Destination)) {
    status = 57;
    return;
  }
  const PrinterEntry& printer = SharedPrinterTable().Printers[static_cast<size_t>(r.Destination[0] - '0')];
  out.printer = &printer;
  if (printer.Route == PrinterRoute::None) {
    status = 57;
    r.Problem = "Printer " + r.Destination + " is not set up in the printer settings.";
    return;
  }
  if (printer.Route == PrinterRoute::File) {
    // Appends, so reports sent one after another to the same printer file stay there together; a
    // disk file is replaced instead.
    out.fd = open(printer.Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  } else {
    out.spoolPath = TempDirectory() + "/suite-report-XXXXXX";
    // mkstemp writes the name it chose into spoolPath, which the finish passes to the spooler.
    out.fd = mkstemp(out.spoolPath.data());  // 0600
    if (out.fd >= 0) fcntl(out.fd, F_SETFD, FD_CLOEXEC);
  }
  if (out.fd < 0) {
    status = 57;
    r.Problem = "Printer " + r.Destination + " cannot be opened: " + std::strerror(errno);
    return;
  }
  // Set only once the output is ready, so after a failed open the line functions write nothing.
  r.IsOpen = true;
}

void ReportLine(std::string_view text) {
  ReportOutput& r = SharedReport();
  if (!r.IsOpen) return;
  if (r.Destination == "S") {
    r.ScreenLines.emplace_back(text);
    return;
  }
  std::string line(text);
  line += '\n';
  WriteBytes(line);
}

void NewReportPage(int& lines) {
  ReportOutput& r = SharedReport();
  // The page number is still 0 before the first page, so a report does not begin with an empty
  // sheet. On the screen an empty line takes the place of the form feed.
  if (r.IsOpen && r.PageNumber > 0) {
    if (r.Destination == "S") r.ScreenLines.emplace_back();
    else WriteBytes("\f");
  }
  ++r.PageNumber;
  lines = 0;
}

// A width of zero or less would leave no room for the heading, so it falls back to 80.
void SetReportWidth(int columns) { SharedReport().Width = columns > 0 ? columns : 80; }

void ReportHeading(std::string_view companyName, std::string_view title, std::string_view dateText, int& lines) {
  const ReportOutput& r = SharedReport();
  const int width = r.Width;
  const auto centred = [width](std::string_view text) {
    std::string t(text);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    const size_t f = t.find_first_not_of(' ');
    t = f == std::string::npos ? std::string() : t.substr(f);
    if (static_cast<int>(t.size()) > width) t.resize(static_cast<size_t>(width));
    // With a width of 80, a title of 20 characters gets 30 blanks in front; an odd remainder
    // leaves the extra blank on the right.
    std::string line(static_cast<size_t>((width - static_cast<int>(t.size())) / 2), ' ');
    return line + t;
  };
  std::string first = centred(companyName);
  // Widened to the full line first, so that the date can overwrite its left end and the page its
  // right end. With a width of 80, "PAGE 3" starts at index 74.
  first.resize(static_cast<size_t>(width), ' ');
  first.replace(0, dateText.size() < first.size() ? dateText.size() : first.size(), dateText.substr(0, first.size()));
  const std::string page = "PAGE " + std::to_string(r.PageNumber);
  if (page.size() <= first.size()) first.replace(first.size() - page.size(), page.size(), page);
  while (!first.empty() && first.back() == ' ') first.pop_back();
  ReportLine(first);
  ReportLine(centred(title));
  ReportLine("");
  // Counts the two heading lines and the blank one, so the caller's line count stays true to the
  // page.
  lines += 3;
}

void ReportEnd(std::string_view title) { ReportLine("*** End of " + std::string(title) + " ***"); }

// The status stays set after a failure until the next open, so a caller may check after several
// lines instead of each one.
void CheckReportLine(int& status) { status = SharedReport().WriteStatus; }

void FinishReportOutput(int& status) {
  ReportOutput& r = SharedReport();
  OutputFile& out = Out();
  status = 0;
  // A second call finds nothing open and returns status 0, without printing the report again.
  if (!r.IsOpen) return;
  // The last page is finished too, so the next report starts on a new sheet.
  if (r.Destination != "S" && out.fd >= 0 && out.pageOpen) WriteBytes("\f");
  // Cleared only after the form feed, since WriteBytes ignores a report that is not open.
  r.IsOpen = false;
  if (r.Destination == "S") return;
  // Forces the spool file to disk, so that a late write error shows up before the spooler gets the
  // file.
  if (out.fd >= 0 && r.WriteStatus == 0 && !out.spoolPath.empty() && fsync(out.fd) != 0) r.WriteStatus = 57;
  if (out.fd >= 0 && close(out.fd) != 0 && r.WriteStatus == 0) r.WriteStatus = 57;
  out.fd = -1;
  if (r.WriteStatus != 0) {
    status = r.WriteStatus;
    // Names the place where the incomplete output lies; a spool file is neither printed nor
    // deleted in this case.
    const std::string where = !out.spoolPath.empty() ? out.spoolPath
                              : r.Destination == "D" ? r.DiskFileName
                                                     : (out.printer ? out.printer->Path : std::string());
    r.Problem = std::string(status == 61 ? "The disk is full" : "The output failed") +
                ": the report is incomplete in " + where + ".";
    return;
  }
  if (!out.spoolPath.empty() && out.printer) {
    const std::string problem = Spool(out.spoolPath, *out.printer, r.Title);
    // The spool file goes only when lp has accepted the job; otherwise it stays and the message
    // tells the user where.
    if (problem.empty()) {
      unlink(out.spoolPath.c_str());
    } else {
      status = 57;
      r.Problem = "Printer " + r.Destination + ": " + problem + ". The report is kept in " + out.spoolPath + ".";
    }
  }
}

}  // namespace suite
