#pragma once
#include <functional>
#include <string>
#include <thread>

// A thread of the game's own, named so that a debugger, a profiler and the
// system's process list tell it apart (an SDL thread gets its name from
// SDL_CreateThread instead). Names are cut to the 15 characters the system
// keeps.
std::thread StartThread(std::string name, std::function<void()> body);
