#include "RuntimeLibrary.h"

#include <dlfcn.h>

RuntimeLibrary::RuntimeLibrary (const char* soname)
    : m_handle (dlopen (soname, RTLD_NOW | RTLD_LOCAL)),
      m_complete (m_handle != nullptr)
{
}

void* RuntimeLibrary::find (const char* name) const
{
    // Through the handle, the functions of the libraries it brings are found too.
    return m_handle != nullptr ? dlsym (m_handle, name) : nullptr;
}
