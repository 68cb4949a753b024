// Sources run engine threads: end the thread registry at the end of the program.

#include "support/ThreadRegistry.h"

namespace {

const auto* const kRegistered = ::testing::AddGlobalTestEnvironment(new Kavra::Testing::ThreadRegistryEnvironment);

} // namespace
