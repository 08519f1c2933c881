// Preloaded: the Nth system call of a kind that touches a folder fails with
// an error, or the process is killed just before it; or every call is
// counted. Set in the environment:
//   TARVUNE_FAULT_IN  the folder (calls on paths or descriptors inside it count)
//   TARVUNE_FAULT     "KIND N ERROR" (ENOSPC, EIO, EMFILE, EROFS), "KIND N KILL",
//                     or "count FILE" (how many of each kind, and of all calls
//                     up to the first rename, written at exit)
// KIND: open (open, openat, mkostemp), read, write, fsync (fsync, fdatasync),
// rename, unlink, or any.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum { OPEN, READ, WRITE, FSYNC, RENAME, UNLINK, KINDS };
static const char* const kKinds[KINDS] = {"open", "read", "write", "fsync", "rename", "unlink"};

static const char* folder;
static size_t folder_length;
static int target = -1;  // a kind, KINDS for any, -1 for none
static long nth;
static int error;  // 0: kill
static const char* count_file;
static long counts[KINDS + 1];
static long first_rename;  // the count of all calls at the first rename

__attribute__((constructor)) static void configure(void) {
    folder = getenv("TARVUNE_FAULT_IN");
    const char* fault = getenv("TARVUNE_FAULT");
    if (!folder || !fault) return;
    folder_length = strlen(folder);
    char kind[16] = "", what[16] = "";
    static char file[4096];
    if (sscanf(fault, "count %4095s", file) == 1) {
        count_file = file;
        return;
    }
    if (sscanf(fault, "%15s %ld %15s", kind, &nth, what) != 3) return;
    for (int k = 0; k < KINDS; ++k)
        if (strcmp(kind, kKinds[k]) == 0) target = k;
    if (strcmp(kind, "any") == 0) target = KINDS;
    static const struct {
        const char* name;
        int value;
    } kErrors[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EMFILE", EMFILE}, {"EROFS", EROFS}, {"KILL", 0}};
    for (size_t i = 0; i < sizeof kErrors / sizeof kErrors[0]; ++i)
        if (strcmp(what, kErrors[i].name) == 0) error = kErrors[i].value;
}

__attribute__((destructor)) static void report(void) {
    if (!count_file) return;
    FILE* out = fopen(count_file, "w");
    if (!out) return;
    for (int k = 0; k < KINDS; ++k) fprintf(out, "%s %ld\n", kKinds[k], counts[k]);
    fprintf(out, "any %ld\nfirst_rename %ld\n", counts[KINDS], first_rename);
    fclose(out);
}

static int inside(const char* path) {
    if (!folder || !path) return 0;
    char absolute[4096];
    if (path[0] != '/' && getcwd(absolute, sizeof absolute - 1)) {
        strncat(absolute, "/", sizeof absolute - strlen(absolute) - 1);
        strncat(absolute, path, sizeof absolute - strlen(absolute) - 1);
        path = absolute;
    }
    return strncmp(path, folder, folder_length) == 0 && (path[folder_length] == '\0' || path[folder_length] == '/');
}

static int inside_fd(int fd) {
    if (!folder || fd < 0) return 0;
    char link[64], path[4096];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n < 0) return 0;
    path[n] = '\0';
    return inside(path);
}

// Whether this call, of `kind` inside the folder, is to fail (errno set).
static int fails(int kind, int in) {
    if (!in) return 0;
    ++counts[kind];
    ++counts[KINDS];
    if (kind == RENAME && !first_rename) first_rename = counts[KINDS];
    if (target < 0 || (target != KINDS && target != kind)) return 0;
    if (counts[target] != nth) return 0;
    if (error == 0) kill(getpid(), SIGKILL);
    errno = error;
    return 1;
}

#define REAL(name) ((__typeof__(&(name)))dlsym(RTLD_NEXT, #name))

static int open_mode(int flags, va_list args) { return (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, int) : 0; }

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int mode = open_mode(flags, args);
    va_end(args);
    return fails(OPEN, inside(path)) ? -1 : REAL(open)(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int mode = open_mode(flags, args);
    va_end(args);
    return fails(OPEN, inside(path)) ? -1 : REAL(open64)(path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int mode = open_mode(flags, args);
    va_end(args);
    return fails(OPEN, dir == AT_FDCWD && inside(path)) ? -1 : REAL(openat)(dir, path, flags, mode);
}

int mkostemp(char* path, int flags) { return fails(OPEN, inside(path)) ? -1 : REAL(mkostemp)(path, flags); }

int mkstemp(char* path) { return fails(OPEN, inside(path)) ? -1 : REAL(mkstemp)(path); }

ssize_t read(int fd, void* buffer, size_t size) {
    return fails(READ, inside_fd(fd)) ? -1 : REAL(read)(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
    return fails(WRITE, inside_fd(fd)) ? -1 : REAL(write)(fd, buffer, size);
}

int fsync(int fd) { return fails(FSYNC, inside_fd(fd)) ? -1 : REAL(fsync)(fd); }

int fdatasync(int fd) { return fails(FSYNC, inside_fd(fd)) ? -1 : REAL(fdatasync)(fd); }

int rename(const char* from, const char* to) {
    return fails(RENAME, inside(from) || inside(to)) ? -1 : REAL(rename)(from, to);
}

int unlink(const char* path) { return fails(UNLINK, inside(path)) ? -1 : REAL(unlink)(path); }
