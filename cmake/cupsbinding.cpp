// Binds the stand-ins of cmake/LazyCups.cmake to libcups on the first call of
// any of them.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

extern "C" {
extern void *vello_cups_targets[];
extern const char *const vello_cups_names[];
extern const int vello_cups_count;

[[noreturn]] static void notInLibcups()
{
    std::fprintf(stderr, "Vellomat: a printing function is missing from %s\n", VELLO_CUPS_LIBRARY);
    std::abort();
}

void vello_cups_bind()
{
    static std::once_flag once;
    std::call_once(once, [] {
        void *library = dlopen(VELLO_CUPS_LIBRARY, RTLD_NOW | RTLD_GLOBAL);
        if (!library) {
            // Installed with the program as a dependency; without it no
            // page can be printed at all.
            std::fprintf(stderr, "Vellomat: %s cannot be loaded: %s\n", VELLO_CUPS_LIBRARY, dlerror());
            std::abort();
        }
        for (int i = 0; i < vello_cups_count; ++i) {
            void *function = dlsym(library, vello_cups_names[i]);
            __atomic_store_n(&vello_cups_targets[i],
                             function ? function : reinterpret_cast<void *>(&notInLibcups),
                             __ATOMIC_RELEASE);
        }
    });
}
}
