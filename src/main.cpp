#include "Catalogo.h"

int main() {
  Catalogo publs;
  publs.processaCatalogo();
  return 0;
}
