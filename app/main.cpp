#include <cstdio>

int main() {
    std::puts("kilnhollow");
    return 0;
}
