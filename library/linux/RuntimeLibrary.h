#pragma once

/** A shared library loaded at run time and never unloaded (GLib's type system cannot be),
    and the functions taken from it by name. */
class RuntimeLibrary
{
public:
    explicit RuntimeLibrary (const char* soname);

    /** Looks the function up; a missing library or function makes the library incomplete. */
    template <typename Function>
    void resolve (const char* name, Function& function)
    {
        function = reinterpret_cast<Function> (find (name));
        m_complete = m_complete && function != nullptr;
    }

    /** Whether the library and every function asked for were found. */
    bool isComplete() const noexcept { return m_complete; }

private:
    void* find (const char* name) const;

    void* m_handle = nullptr;
    bool m_complete = false;
};
