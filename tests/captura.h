#ifndef CATALOGO_TESTS_CAPTURA_H_
#define CATALOGO_TESTS_CAPTURA_H_

#include <algorithm>
#include <cerrno>
#include <functional>
#include <ios>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

// `bytes` as a double-quoted C++ literal that a trace can show: a newline,
// a carriage return, a tab, a backslash and a double quote escaped as C++
// escapes them, any other byte outside printable ASCII as \xHH.
inline std::string legivel(const std::string& bytes) {
  std::string texto = "\"";
  for (const char c : bytes) {
    switch (c) {
      case '\n':
        texto += "\\n";
        break;
      case '\r':
        texto += "\\r";
        break;
      case '\t':
        texto += "\\t";
        break;
      case '\\':
        texto += "\\\\";
        break;
      case '"':
        texto += "\\\"";
        break;
      default:
        if (c >= ' ' && c <= '~') {
          texto += c;
        } else {
          const char* const hexa = "0123456789abcdef";
          const auto byte = static_cast<unsigned char>(c);
          texto += "\\x";
          texto += hexa[byte / 16];
          texto += hexa[byte % 16];
        }
    }
  }
  return texto + "\"";
}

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

// Collects what is written to std::cout while it lives, up to `limite`
// characters; from there on every write fails, as on a full disk, and
// `aoFalhar` is called at the first failure.
class SaidaLimitada {
 public:
  explicit SaidaLimitada(
      size_t limite, std::function<void()> aoFalhar = [] {})
      : buffer_(limite, std::move(aoFalhar)) {}
  const std::string& texto() const { return buffer_.texto; }
  bool falhou() const { return buffer_.falhou; }

 private:
  struct Buffer : std::streambuf {
    Buffer(size_t limite, std::function<void()> aoFalhar)
        : limite(limite), aoFalhar(std::move(aoFalhar)) {}
    std::streamsize xsputn(const char* s, std::streamsize n) override {
      const size_t cabe = std::min(static_cast<size_t>(n), limite - texto.size());
      texto.append(s, cabe);
      if (cabe < static_cast<size_t>(n)) falha();
      return static_cast<std::streamsize>(cabe);
    }
    int_type overflow(int_type c) override {
      if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
      const char letra = traits_type::to_char_type(c);
      return xsputn(&letra, 1) == 1 ? c : traits_type::eof();
    }
    void falha() {
      if (!falhou) aoFalhar();
      falhou = true;
    }
    size_t limite;
    std::function<void()> aoFalhar;
    std::string texto;
    bool falhou = false;
  };
  Buffer buffer_;
  TrocaBuffer troca_{std::cout, &buffer_};
};

// A buffer that keeps everything written to it in `texto`, and hands
// nothing over: what a flush does is its subclass's.
struct Acumulador : std::streambuf {
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    texto.append(s, static_cast<size_t>(n));
    return n;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) texto += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::string texto;
};

// Takes every write to std::cout while it lives, but fails each flush (at
// an end of line, before a read), as an output that refuses what it is
// handed only then; what was written stays in `texto`.
class SaidaQueFalhaAoSincronizar {
 public:
  const std::string& texto() const { return buffer_.texto; }

 private:
  struct Buffer : Acumulador {
    int sync() override { return -1; }
  };
  Buffer buffer_;
  TrocaBuffer troca_{std::cout, &buffer_};
};

// Collects everything written to std::cout while it lives, cut at each
// flush: what each flush hands over, as it would reach the screen.
class CapturaDescargas {
 public:
  // What each flush that had something to hand over handed over, in order.
  const std::vector<std::string>& descargas() const { return buffer_.descargas; }
  // What was written after the last flush.
  const std::string& pendente() const { return buffer_.texto; }

 private:
  struct Buffer : Acumulador {
    int sync() override {
      if (!texto.empty()) descargas.push_back(texto);
      texto.clear();
      return 0;
    }
    std::vector<std::string> descargas;
  };
  Buffer buffer_;
  TrocaBuffer troca_{std::cout, &buffer_};
};

// Makes std::cin read `entrada` while it lives.
class EntradaSimulada {
 public:
  explicit EntradaSimulada(const std::string& entrada) : buffer_(entrada) {}

  // How many characters the reads have consumed.
  std::streamoff consumidos() {
    return buffer_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
  }
  // What no read has consumed yet.
  std::string resto() { return {std::istreambuf_iterator<char>(buffer_.rdbuf()), {}}; }

 private:
  std::istringstream buffer_;
  TrocaBuffer troca_{std::cin, buffer_.rdbuf()};
};

// Makes std::cin read `entrada` while it lives, then fail as a device does,
// where EntradaSimulada would end: with the system's error number `erro`, or
// with none when `erro` is 0 (errno is then left as it was).
class EntradaQueFalha {
 public:
  explicit EntradaQueFalha(std::string entrada, int erro = EIO)
      : buffer_(std::move(entrada), erro) {}

 private:
  struct Buffer : std::streambuf {
    Buffer(std::string dados, int erro) : dados(std::move(dados)), erro(erro) {
      setg(&this->dados[0], &this->dados[0], &this->dados[0] + this->dados.size());
    }
    int_type underflow() override {
      if (erro != 0) errno = erro;
      throw std::runtime_error("read error");
    }
    std::string dados;
    int erro;
  };
  Buffer buffer_;
  TrocaBuffer troca_{std::cin, &buffer_};
};

// What `comando` writes when std::cin holds `entrada`; `resto` gets what it
// left unread.
template <typename F>
std::string dialogo(const std::string& entrada, F comando, std::string* resto = nullptr) {
  EntradaSimulada teclado(entrada);
  CapturaSaida ecra;
  comando();
  if (resto != nullptr) *resto = teclado.resto();
  return ecra.texto();
}

#endif  // CATALOGO_TESTS_CAPTURA_H_
