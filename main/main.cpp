// Entry point of the game executable; the run modes are wired here.
#include <cstdio>

int main(int, char**) {
  std::puts("loolevels");
  return 0;
}
