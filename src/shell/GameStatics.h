#pragma once

// Every static module of the game back at its first-use state, as a fresh
// process finds it: the match and its world, the story list, the registries
// and loader queues, the random table and its cursor, the key bindings and
// slots, the object id counter, the shelves of pictures and the online
// modules. The match runner starts each session from it, and the tests and
// benchmarks that boot the game more than once in a process call it between.
// The settings the command line gives (the server root) are not game state
// and stay.
void ResetGameStatics();
