#pragma once
// Registers the shell's start-up as the program's launch: the application
// delegate is made, becomes the application's delegate and runs its start-up.

namespace shell {
void registerLaunch();
}
