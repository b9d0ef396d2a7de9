/*
 * Keeps up to 32 registered paths in static arrays that the signal handler reads without locking.
 * Registration copies the name first and then publishes the slot through its atomic flag. The
 * handler, installed on the first registration, removes every published path, restores the
 * signal's earlier disposition and raises the signal again.
 */
#include "platform/CleanupOnSignal.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>

namespace vel {

namespace {

constexpr int kSlots = 32;
constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGXFSZ};

// Fixed storage, since a signal handler may neither allocate nor lock.
char names[kSlots][PATH_MAX];
std::atomic<bool> used[kSlots];
struct sigaction previous[kSignals.size()];

void UnlinkAndReraise(int signal) {
    for (int slot = 0; slot < kSlots; ++slot) {
        // unlink fails on a folder and rmdir fails on a file, so across the two passes each name
        // is removed by the call that fits it.
        if (used[slot].load(std::memory_order_acquire)) ::unlink(names[slot]);
    }
    // A registered folder goes once the files in it are gone.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (used[slot].load(std::memory_order_acquire)) ::rmdir(names[slot]);
    }
    // The raised signal stays blocked until this handler returns, and then meets the restored
    // disposition.
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (kSignals[i] == signal) ::sigaction(signal, &previous[i], nullptr);
    }
    ::raise(signal);
}

void InstallHandlers() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = UnlinkAndReraise;
        sigemptyset(&action.sa_mask);
        ::sigaction(kSignals[i], &action, nullptr);
    }
}

}  // namespace

int RemoveOnSignal(const std::string& path) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    static std::mutex registering;
    std::lock_guard<std::mutex> lock(registering);
    // One byte is kept for the terminator, so a path of PATH_MAX bytes or more is refused.
    if (path.size() >= PATH_MAX) return -1;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (used[slot].load(std::memory_order_acquire)) continue;
        std::memcpy(names[slot], path.c_str(), path.size() + 1);
        used[slot].store(true, std::memory_order_release);
        return slot;
    }
    return -1;
}

void ForgetOnSignal(int slot) {
    if (slot >= 0 && slot < kSlots) used[slot].store(false, std::memory_order_release);
}

}  // namespace vel
