#pragma once

/** Starts children in another mount namespace while it exists: this process enters it, and
    returns to its own afterwards. */
class EnteredNamespace
{
public:
    /** other: an open /proc/PID/ns/mnt, or -1 for this process's own namespace. */
    explicit EnteredNamespace (int other);
    ~EnteredNamespace();

    bool failed (int other) const noexcept { return other >= 0 && ! m_entered; }

private:
    const int m_own;
    bool m_entered = false;
};
