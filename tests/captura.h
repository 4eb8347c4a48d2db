#ifndef CATALOGO_TESTS_CAPTURA_H_
#define CATALOGO_TESTS_CAPTURA_H_

#include <iostream>
#include <sstream>
#include <string>

// Collects everything written to std::cout while it lives.
class CapturaSaida {
 public:
  CapturaSaida() : anterior_(std::cout.rdbuf(buffer_.rdbuf())) {}
  CapturaSaida(const CapturaSaida&) = delete;
  CapturaSaida& operator=(const CapturaSaida&) = delete;
  ~CapturaSaida() { std::cout.rdbuf(anterior_); }

  std::string texto() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* anterior_;
};

// Makes std::cin read `entrada` while it lives, starting from a good state.
class EntradaSimulada {
 public:
  explicit EntradaSimulada(const std::string& entrada)
      : buffer_(entrada), anterior_(std::cin.rdbuf(buffer_.rdbuf())) {
    std::cin.clear();
  }
  EntradaSimulada(const EntradaSimulada&) = delete;
  EntradaSimulada& operator=(const EntradaSimulada&) = delete;
  ~EntradaSimulada() {
    std::cin.rdbuf(anterior_);
    std::cin.clear();
  }

  // What no read has consumed yet.
  std::string resto() {
    std::string r(std::istreambuf_iterator<char>(buffer_.rdbuf()), {});
    return r;
  }

 private:
  std::istringstream buffer_;
  std::streambuf* anterior_;
};

#endif  // CATALOGO_TESTS_CAPTURA_H_
