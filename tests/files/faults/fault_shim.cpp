// LD_PRELOAD shim that makes the file calls of a save fail, come up short, go slowly or be
// killed part-way, as a full disk, a bad device or a user's kill would. Faults start once the
// program calls TessaryFaultArm(), so that start-up is never counted. Set by the environment:
//   TESSARY_FAULT_KILL_AT=N        SIGKILL before the Nth wrapped call of the armed process
//   TESSARY_FAULT_KILL_CHILD_AT=N  SIGKILL before the Nth wrapped call of the save's children
//   TESSARY_FAULT_KILL_BOTH=1      that kill takes the armed process with it
//   TESSARY_FAULT_WRITE_LIMIT=N    writes fail once N bytes have been written (the one that
//                                  crosses it comes up short), with TESSARY_FAULT_ERRNO
//   TESSARY_FAULT_ERRNO=E          the error number of a failed write (ENOSPC by default)
//   TESSARY_FAULT_FAIL_ONCE=1      only the first write past the limit fails
//   TESSARY_FAULT_SHORT=K          every write writes at most K bytes
//   TESSARY_FAULT_DELAY_US=D       every write first sleeps D microseconds
//   TESSARY_FAULT_FAIL=name:E,...  the named call fails with E every time
//   TESSARY_FAULT_REPORT=1         the armed process prints its count of calls, its
//                                  children's and of the descriptors still open at exit
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct Settings {
  long killAt = 0;
  long killChildAt = 0;
  bool killBoth = false;
  long long writeLimit = -1;
  int writeErrno = ENOSPC;
  bool failOnce = false;
  long long shortWrite = 0;
  long delayUs = 0;
  const char* failCalls = nullptr;
  bool report = false;
};

Settings settings;
bool armed = false;
pid_t armedPid = 0;
long calls = 0;
long childCalls = 0;  // counted in the memory the save's children share with the process
long long written = 0;

long long Number(const char* name, long long fallback) {
  const char* value = getenv(name);
  return value && *value ? atoll(value) : fallback;
}

// The count of calls, and of descriptors still open at the end.
void ReportCalls() {
  if (getpid() != armedPid) return;
  int open = 0;
  for (int fd = 0; fd < 1024; ++fd) open += fcntl(fd, F_GETFD) != -1;
  fprintf(stderr, "fault-shim: calls %ld child-calls %ld fds %d\n", calls, childCalls, open);
}

// The error the named call is set to fail with, or 0.
int FailureFor(const char* call) {
  if (!settings.failCalls) return 0;
  const size_t length = strlen(call);
  for (const char* at = settings.failCalls; (at = strstr(at, call)) != nullptr; at += length) {
    const bool starts = at == settings.failCalls || at[-1] == ',';
    if (starts && at[length] == ':') return atoi(at + length + 1);
  }
  return 0;
}

// Counts a call and kills the armed process at the chosen one; returns the error it must fail
// with, or 0.
int Step(const char* call) {
  if (!armed) return 0;
  if (getpid() == armedPid) {
    if (++calls == settings.killAt) raise(SIGKILL);
  } else if (++childCalls == settings.killChildAt) {
    if (settings.killBoth) kill(armedPid, SIGKILL);
    kill(getpid(), SIGKILL);
  }
  return FailureFor(call);
}

// How many of size bytes a write may write now; -1 with errno set when it must fail.
ssize_t WriteAllowance(const char* call, size_t size) {
  if (const int error = Step(call); error != 0) {
    errno = error;
    return -1;
  }
  if (!armed) return static_cast<ssize_t>(size);
  if (settings.delayUs > 0) usleep(static_cast<useconds_t>(settings.delayUs));
  long long allowed = static_cast<long long>(size);
  if (settings.shortWrite > 0 && allowed > settings.shortWrite) allowed = settings.shortWrite;
  if (settings.writeLimit >= 0) {
    const long long room = settings.writeLimit - written;
    if (room <= 0 && size > 0) {
      if (settings.failOnce) settings.writeLimit = -1;
      errno = settings.writeErrno;
      return -1;
    }
    if (allowed > room) allowed = room;
  }
  written += allowed;
  return static_cast<ssize_t>(allowed);
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

void TessaryFaultArm() {
  settings.killAt = Number("TESSARY_FAULT_KILL_AT", 0);
  settings.killChildAt = Number("TESSARY_FAULT_KILL_CHILD_AT", 0);
  settings.killBoth = Number("TESSARY_FAULT_KILL_BOTH", 0) != 0;
  settings.writeLimit = Number("TESSARY_FAULT_WRITE_LIMIT", -1);
  settings.writeErrno = static_cast<int>(Number("TESSARY_FAULT_ERRNO", ENOSPC));
  settings.failOnce = Number("TESSARY_FAULT_FAIL_ONCE", 0) != 0;
  settings.shortWrite = Number("TESSARY_FAULT_SHORT", 0);
  settings.delayUs = static_cast<long>(Number("TESSARY_FAULT_DELAY_US", 0));
  settings.failCalls = getenv("TESSARY_FAULT_FAIL");
  settings.report = Number("TESSARY_FAULT_REPORT", 0) != 0;
  armed = true;
  armedPid = getpid();
  if (settings.report) atexit(ReportCalls);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  static const auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
  // The harness's own report and messages on the standard streams are never faulted.
  if (fd <= 2) return next(fd, buffer, size);
  const ssize_t allowed = WriteAllowance("write", size);
  return allowed < 0 ? -1 : next(fd, buffer, static_cast<size_t>(allowed));
}

#define TESSARY_PWRITE(name)                                                            \
  ssize_t name(int fd, const void* buffer, size_t size, off_t offset) {                 \
    static const auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>(#name); \
    const ssize_t allowed = WriteAllowance("pwrite", size);                             \
    return allowed < 0 ? -1 : next(fd, buffer, static_cast<size_t>(allowed), offset);   \
  }
TESSARY_PWRITE(pwrite)
TESSARY_PWRITE(pwrite64)

// Calls that only count, and fail when named in TESSARY_FAULT_FAIL.
#define TESSARY_WRAP(result, name, params, args)            \
  result name params {                                      \
    static const auto next = Next<result(*) params>(#name); \
    if (const int error = Step(#name); error != 0) {        \
      errno = error;                                        \
      return -1;                                            \
    }                                                       \
    return next args;                                       \
  }
TESSARY_WRAP(int, fsync, (int fd), (fd))
TESSARY_WRAP(int, fdatasync, (int fd), (fd))
TESSARY_WRAP(int, ftruncate, (int fd, off_t size), (fd, size))
TESSARY_WRAP(int, ftruncate64, (int fd, off_t size), (fd, size))
TESSARY_WRAP(int, fallocate, (int fd, int mode, off_t at, off_t size), (fd, mode, at, size))
TESSARY_WRAP(int, fallocate64, (int fd, int mode, off_t at, off_t size), (fd, mode, at, size))
TESSARY_WRAP(int, linkat, (int a, const char* b, int c, const char* d, int e), (a, b, c, d, e))
TESSARY_WRAP(int, renameat, (int a, const char* b, int c, const char* d), (a, b, c, d))
TESSARY_WRAP(int, renameat2, (int a, const char* b, int c, const char* d, unsigned e),
             (a, b, c, d, e))
TESSARY_WRAP(int, unlinkat, (int fd, const char* name, int flags), (fd, name, flags))
TESSARY_WRAP(int, fchmod, (int fd, mode_t mode), (fd, mode))
TESSARY_WRAP(int, fchown, (int fd, uid_t uid, gid_t gid), (fd, uid, gid))
TESSARY_WRAP(int, fsetxattr, (int fd, const char* n, const void* v, size_t s, int f),
             (fd, n, v, s, f))
TESSARY_WRAP(int, close, (int fd), (fd))

// The save's child: started from a stack of its own in the painter's memory.
int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...) {
  static const auto next = Next<int (*)(int (*)(void*), void*, int, void*, ...)>("clone");
  if (const int error = Step("clone"); error != 0) {
    errno = error;
    return -1;
  }
  va_list rest;
  va_start(rest, arg);
  pid_t* parentTid = va_arg(rest, pid_t*);
  void* tls = va_arg(rest, void*);
  pid_t* childTid = va_arg(rest, pid_t*);
  va_end(rest);
  return next(fn, stack, flags, arg, parentTid, tls, childTid);
}

// Opens with a folder and without: the mode is there only where the open may create.
#define TESSARY_OPEN(name, call, Params, args)                                      \
  int name Params {                                                                 \
    static const auto next = Next<int(*) Params>(#name);                            \
    va_list rest;                                                                   \
    va_start(rest, flags);                                                          \
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0; \
    va_end(rest);                                                                   \
    if (const int error = Step(call); error != 0) {                                 \
      errno = error;                                                                \
      return -1;                                                                    \
    }                                                                               \
    return next args;                                                               \
  }
TESSARY_OPEN(openat, "openat", (int folder, const char* path, int flags, ...),
             (folder, path, flags, mode))
TESSARY_OPEN(openat64, "openat", (int folder, const char* path, int flags, ...),
             (folder, path, flags, mode))
TESSARY_OPEN(open, "open", (const char* path, int flags, ...), (path, flags, mode))
TESSARY_OPEN(open64, "open", (const char* path, int flags, ...), (path, flags, mode))

}  // extern "C"
