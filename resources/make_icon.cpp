// Writes the program icon: g++ -std=c++20 -O2 resources/make_icon.cpp -o make_icon && ./make_icon resources/tavolin.ico
#include <cstdio>

#include "tavolin_icon_art.h"

int main(int argc, char** argv) {
    const char* path = argc > 1 ? argv[1] : "tavolin.ico";
    const tavolin_icon::Bytes bytes = tavolin_icon::icon_file();
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::perror(path);
        return 1;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written) {
        std::perror(path);
        return 1;
    }
    return 0;
}
