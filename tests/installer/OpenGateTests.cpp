/*
 * Checks the race between giving up an attempt and claiming its start: the call that comes first
 * wins, and the interruption runs only when giving up wins.
 */
#include "OpenGate.h"

#include <gtest/gtest.h>

using TonmereSetup::OpenGate;

TEST (OpenGate, OnceGivenUpNoStartIsClaimedAndEveryWaitIsInterrupted)
{
    OpenGate gate;
    int interruptions = 0;
    gate.setInterruption ([&] { ++interruptions; });

    EXPECT_TRUE (gate.giveUp());
    EXPECT_EQ (interruptions, 1);
    EXPECT_FALSE (gate.claimStart()) << "a start arrived after the attempt was given up";

    // A wait that begins after the give-up is interrupted at once.
    gate.setInterruption ([&] { ++interruptions; });
    // The count goes from 1 to 2 inside setInterruption itself, as nothing else is called in
    // between.
    EXPECT_EQ (interruptions, 2);
}

TEST (OpenGate, AStartAlreadyClaimedIsWaitedFor)
{
    OpenGate gate;
    int interruptions = 0;
    gate.setInterruption ([&] { ++interruptions; });

    EXPECT_TRUE (gate.claimStart());
    EXPECT_FALSE (gate.giveUp()) << "its answer is the true one";
    EXPECT_EQ (interruptions, 0);
}
