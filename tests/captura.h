#ifndef CATALOGO_TESTS_CAPTURA_H_
#define CATALOGO_TESTS_CAPTURA_H_

#include <iostream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>

// Makes `buffer` the buffer of `stream` while it lives, starting from a good
// state each way.
class TrocaBuffer {
 public:
  TrocaBuffer(std::ios& stream, std::streambuf* buffer)
      : stream_(stream), anterior_(stream.rdbuf(buffer)) {}
  TrocaBuffer(const TrocaBuffer&) = delete;
  TrocaBuffer& operator=(const TrocaBuffer&) = delete;
  ~TrocaBuffer() { stream_.rdbuf(anterior_); }

 private:
  std::ios& stream_;
  std::streambuf* anterior_;
};

// Collects everything written to std::cout while it lives.
class CapturaSaida {
 public:
  std::string texto() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  TrocaBuffer troca_{std::cout, buffer_.rdbuf()};
};

// Makes std::cin read `entrada` while it lives.
class EntradaSimulada {
 public:
  explicit EntradaSimulada(const std::string& entrada) : buffer_(entrada) {}

  // What no read has consumed yet.
  std::string resto() { return {std::istreambuf_iterator<char>(buffer_.rdbuf()), {}}; }

 private:
  std::istringstream buffer_;
  TrocaBuffer troca_{std::cin, buffer_.rdbuf()};
};

#endif  // CATALOGO_TESTS_CAPTURA_H_
