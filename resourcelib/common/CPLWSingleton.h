#pragma once

#include <juce_core/juce_core.h>

/** A shared instance kept alive by a reference count. The first CreateInstance builds the
    instance, the matching last ReleaseInstance deletes it; both are serialised by one lock. */
template <class T>
class CPLWSingleton
{
public:
    static T* CreateInstance()
    {
        const juce::ScopedLock lock (sm_mCritical);

        if (sm_iRefCount == 0 && sm_pInstance == nullptr)
            sm_pInstance = new T();

        ++sm_iRefCount;
        return sm_pInstance;
    }

    static void ReleaseInstance()
    {
        const juce::ScopedLock lock (sm_mCritical);

        if (sm_iRefCount <= 0)
            return;

        if (--sm_iRefCount == 0 && sm_pInstance != nullptr)
        {
            delete sm_pInstance;
            sm_pInstance = nullptr;
        }
    }

    static T* sm_pInstance;
    static int sm_iRefCount;
    static juce::CriticalSection sm_mCritical;
};

template <class T> T* CPLWSingleton<T>::sm_pInstance = nullptr;
template <class T> int CPLWSingleton<T>::sm_iRefCount = 0;
template <class T> juce::CriticalSection CPLWSingleton<T>::sm_mCritical;
