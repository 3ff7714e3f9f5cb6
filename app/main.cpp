#include <cstdio>

int main(int argc, char** argv) {
    std::printf("carrun %s\n", CARRUN_VERSION);
    return 0;
}
