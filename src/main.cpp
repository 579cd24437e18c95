// varnaloft: compares text files, binary files and folders.

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    // Before anything reads the locale: code pages, case folding and whitespace follow it.
    std::setlocale(LC_ALL, "");
    (void)argc;
    (void)argv;
    std::printf("varnaloft\n");
    return 0;
}
