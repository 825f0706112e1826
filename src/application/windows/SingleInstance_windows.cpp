#include "SingleInstance.h"

#include <juce_events/juce_events.h>

#include <windows.h>

#include <thread>

namespace
{
// Objects of the "Local" namespace belong to the user's session: another user's session has
// its own, under the same names.
const wchar_t* const lockName = L"Local\\orlo-setup.lock";
const wchar_t* const requestName = L"Local\\orlo-setup.show";
const wchar_t* const answerName = L"Local\\orlo-setup.shown";

struct HandleCloser { void operator() (HANDLE h) const { if (h != nullptr) CloseHandle (h); } };
using Handle = std::unique_ptr<void, HandleCloser>;
} // namespace

struct SingleInstance::Handles
{
    Handle lock;
    /** Set by a later launch; the running one answers on the other. */
    Handle request;
    Handle answer;
    Handle stop { CreateEventW (nullptr, TRUE, FALSE, nullptr) };
    std::thread listener;
};

SingleInstance::SingleInstance()
    : m_handles (std::make_unique<Handles>())
{
    m_handles->lock.reset (CreateMutexW (nullptr, FALSE, lockName));
    m_isFirst = m_handles->lock == nullptr || GetLastError() != ERROR_ALREADY_EXISTS;
    m_handles->request.reset (CreateEventW (nullptr, FALSE, FALSE, requestName));
    m_handles->answer.reset (CreateEventW (nullptr, FALSE, FALSE, answerName));
}

SingleInstance::~SingleInstance()
{
    stopListening();
}

bool SingleInstance::askRunningToShow() const
{
    if (m_handles->request == nullptr || m_handles->answer == nullptr)
        return false;

    // Windows lets only the program the user just started take the foreground: it hands that
    // right on to the running launcher, which brings its window forward.
    AllowSetForegroundWindow (ASFW_ANY);
    SetEvent (m_handles->request.get());
    return WaitForSingleObject (m_handles->answer.get(), (DWORD) answerTimeoutMs) == WAIT_OBJECT_0;
}

void SingleInstance::listen (std::function<void()> show)
{
    if (! m_isFirst || m_handles->request == nullptr || m_handles->answer == nullptr || m_handles->listener.joinable())
        return;

    m_handles->listener = std::thread ([handles = m_handles.get(), show = std::move (show)]
    {
        const HANDLE waited[] = { handles->stop.get(), handles->request.get() };

        while (WaitForMultipleObjects (2, waited, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
        {
            juce::MessageManager::callAsync ([show, answer = handles->answer.get()]
            {
                show();
                SetEvent (answer);
            });
        }
    });
}

void SingleInstance::stopListening()
{
    if (! m_handles->listener.joinable())
        return;

    SetEvent (m_handles->stop.get());
    m_handles->listener.join();
}
