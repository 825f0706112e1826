#include "EnteredNamespace.h"

#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

EnteredNamespace::EnteredNamespace (int other)
    : m_own (other >= 0 ? ::open ("/proc/self/ns/mnt", O_RDONLY | O_CLOEXEC) : -1)
{
    m_entered = other >= 0 && m_own >= 0 && ::setns (other, CLONE_NEWNS) == 0;
}

EnteredNamespace::~EnteredNamespace()
{
    if (m_entered && ::setns (m_own, CLONE_NEWNS) != 0)
        std::abort();  // measuring on in the wrong namespace would mix the two sides

    if (m_own >= 0)
        ::close (m_own);
}
