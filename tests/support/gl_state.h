#pragma once
// Checks that the OpenGL state is the start state every effect draws from:
// what a frame changes it must set back.
#include <string>
#include <vector>

namespace demo::testing {

/// Names of the settings that differ from the start state; empty when all
/// match. lightsInUse: the number of camera lights, which may stay enabled.
std::vector<std::string> startStateDifferences(unsigned lightsInUse);

}  // namespace demo::testing
