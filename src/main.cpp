#include <cstdio>

int main(int, char**) {
    std::puts("pexo");
    return 0;
}
