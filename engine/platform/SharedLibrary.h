#pragma once
// Opening a system library at run time instead of at program load, for libraries the first
// frame does not need. A table of functions is filled from the library by name; a function
// the library lacks gets a stand-in that does nothing and returns 0, null or "", so a caller
// that checks the table's `loaded` flag once is safe everywhere after.

#include <string>
#include <type_traits>

namespace engine {

namespace detail {
// What a stand-in returns: "" for text, else zero, false or null.
template <typename R>
R fallbackValue()
{
    if constexpr (std::is_same_v<R, const char*>) {
        return "";
    } else if constexpr (!std::is_void_v<R>) {
        return R{};
    }
}
template <typename F>
struct Fallback;
template <typename R, typename... A>
struct Fallback<R (*)(A...)> {
    static R call(A...) { return fallbackValue<R>(); }
};
template <typename R, typename... A>
struct Fallback<R (*)(A...) noexcept> {
    static R call(A...) noexcept { return fallbackValue<R>(); }
};
} // namespace detail

class SharedLibrary {
public:
    // dlopen by file name (a soname such as "libSDL2-2.0.so.0" or a path). The library stays
    // loaded for the process: the libraries opened this way keep threads and atexit handlers.
    // Null, with one log line under `tag`, when it cannot be opened.
    static void* open(const char* tag, const char* file);
    // The address of `name` in the library, or null with one log line under `tag`.
    static void* symbol(const char* tag, void* library, const char* file, const char* name);

    // Opens `file` and fills a table of functions whose `loaded` says whether the library
    // and every function came. `fill(table, resolve)` calls resolve("name", table.name) for
    // each member; what cannot be found gets a stand-in, with one log line.
    template <typename Table, typename Fill>
    static Table load(const char* tag, const char* file, Fill fill)
    {
        Table table;
        void* library = open(tag, file);
        bool ok = library != nullptr;
        fill(table, [&](const char* name, auto& function) {
            using Function = std::remove_reference_t<decltype(function)>;
            void* address = library ? symbol(tag, library, file, name) : nullptr;
            if (address) {
                function = reinterpret_cast<Function>(address);
            } else {
                function = &detail::Fallback<Function>::call;
                ok = false;
            }
        });
        table.loaded = ok;
        return table;
    }
};

} // namespace engine
