#pragma once
#include <functional>
#include <string>
#include <thread>

// Every thread the game runs of its own starts here, named so that a
// debugger, a profiler and the system's process list tell them apart. Names
// are cut to the 15 characters the system keeps.
std::thread StartThread(std::string name, std::function<void()> body);
