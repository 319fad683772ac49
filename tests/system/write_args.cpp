// A small program for the program-start tests: writes its arguments after the first, one
// per line, into the file the first one names.
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  for (int k = 2; k < argc; ++k) std::fprintf(f, "%s\n", argv[k]);
  std::fclose(f);
  return 0;
}
