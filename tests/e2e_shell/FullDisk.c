/* Preloaded into the program by FullDiskRunTest: every file system reports
 * 150 MB free, for an ordinary user and in all (no blocks kept for the
 * super-user), as on a phone whose storage is nearly full. The rest of what
 * statvfs answers is the real file system's. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <sys/statvfs.h>

static const unsigned long long kFreeBytes = 150ull << 20;

int statvfs(const char* path, struct statvfs* st) {
    static int (*real)(const char*, struct statvfs*);
    if (!real) real = (int (*)(const char*, struct statvfs*))dlsym(RTLD_NEXT, "statvfs");
    int r = real(path, st);
    if (r == 0) st->f_bavail = st->f_bfree = kFreeBytes / (st->f_frsize ? st->f_frsize : 4096);
    return r;
}

int statvfs64(const char* path, struct statvfs64* st) {
    static int (*real)(const char*, struct statvfs64*);
    if (!real) real = (int (*)(const char*, struct statvfs64*))dlsym(RTLD_NEXT, "statvfs64");
    int r = real(path, st);
    if (r == 0) st->f_bavail = st->f_bfree = kFreeBytes / (st->f_frsize ? st->f_frsize : 4096);
    return r;
}
