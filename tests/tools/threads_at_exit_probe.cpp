// A program that returns from main with a second thread still running: one that ends a moment later
// ("ends-late"), or one that never ends ("lingers"). The test executables' exit hook is linked in.

#include <pthread.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char** argv)
{
    const bool lingers = argc > 1 && std::strcmp(argv[1], "lingers") == 0;
    std::thread other([lingers] {
        ::pthread_setname_np(::pthread_self(), lingers ? "lingering" : "ending late");
        if (lingers) {
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::puts("the late thread ended");
        std::fflush(stdout);
    });
    other.detach();
    return 0;
}
