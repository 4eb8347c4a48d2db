// The buffer behind std::cout: one system write per flush, and the reason
// of the first write that failed.
#include "SaidaConsola.h"

#include <cerrno>

SaidaConsola::SaidaConsola(std::ostream& stream, std::FILE* destino)
    : stream_(stream), anterior_(stream.rdbuf()), destino_(destino) {
  // If the C stream keeps its own buffer after all, the fflush in despeja
  // still hands everything over at each flush.
  static_cast<void>(std::setvbuf(destino_, nullptr, _IONBF, 0));
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  stream_.rdbuf(this);
}

SaidaConsola::~SaidaConsola() {
  despeja();
  stream_.rdbuf(anterior_);
}

SaidaConsola::int_type SaidaConsola::overflow(int_type c) {
  if (!despeja()) return traits_type::eof();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

std::streamsize SaidaConsola::xsputn(const char_type* s, std::streamsize n) {
  if (n > epptr() - pptr()) return std::streambuf::xsputn(s, n);
  traits_type::copy(pptr(), s, static_cast<size_t>(n));
  pbump(static_cast<int>(n));
  return n;
}

int SaidaConsola::sync() { return despeja() ? 0 : -1; }

bool SaidaConsola::despeja() {
  const size_t tamanho = static_cast<size_t>(pptr() - pbase());
  bool escrito = true;
  if (tamanho > 0) {
    errno = 0;
    escrito = std::fwrite(pbase(), 1, tamanho, destino_) == tamanho && std::fflush(destino_) == 0;
    if (!escrito && erro_ == 0) erro_ = errno;
  }
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return escrito;
}
