// Runs the fuzz target once over each file named, as the fuzzer runs it
// over its corpus: a failed check aborts. Every build of the tests runs it
// over the recorded dialogues' inputs, so that its checks hold on every
// compiler, library and platform, not only under clang's fuzzer.
//
// usage: fuzz_menu_replay FILE...

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho);

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream ficheiro(argv[i], std::ios::binary);
    if (!ficheiro.is_open()) {
      std::cerr << "cannot open " << argv[i] << "\n";
      return 1;
    }
    const std::string dados{std::istreambuf_iterator<char>(ficheiro), {}};
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(dados.data()), dados.size());
  }
  std::cerr << "the fuzz target's checks held for " << argc - 1 << " inputs\n";
  return argc > 1 ? 0 : 1;
}
