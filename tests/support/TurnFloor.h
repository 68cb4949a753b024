#pragma once
// The turn rig (support/TurnRig.h) as a test fixture: a floor from ASCII pictures played turn
// by turn through the frame pump.

#include "support/TurnRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class TurnFloor : public ::testing::Test, public TurnRig {
protected:
    /// Builds the floor and begins it; a refused picture fails the test.
    void Build(const std::vector<std::string>& picture, const std::vector<std::string>& objectsPicture = {})
    {
        ASSERT_TRUE(BuildFloor(picture, objectsPicture));
    }
};
