/*
 * Starts a thread that names itself before it runs the body.
 */
#include "core/StartThread.h"

#include <pthread.h>

#include <algorithm>
#include <utility>

std::thread StartThread(std::string name, std::function<void()> body) {
  name.resize(std::min<size_t>(name.size(), 15));
  return std::thread([name = std::move(name), body = std::move(body)] {
#if defined(__APPLE__)
    // Apple's call names the calling thread, so it must run inside the new one.
    pthread_setname_np(name.c_str());
#else
    pthread_setname_np(pthread_self(), name.c_str());
#endif
    body();
  });
}
