// The POSIX calls that the shared tests make, for the Windows build.
#pragma once

#include <direct.h>
#include <io.h>

#include <cstdlib>
#include <cstring>

// _putenv_s also sets what SDL reads.
inline int setenv(const char* name, const char* value, int overwrite) {
    if (!overwrite && std::getenv(name)) return 0;
    return _putenv_s(name, value);
}

inline int unsetenv(const char* name) { return _putenv_s(name, ""); }

// A new folder from `pattern`, whose last six characters (XXXXXX) it fills in.
inline char* mkdtemp(char* pattern) {
    return _mktemp_s(pattern, std::strlen(pattern) + 1) == 0 && _mkdir(pattern) == 0 ? pattern : nullptr;
}

inline int mkdir(const char* path, int) { return _mkdir(path); }
