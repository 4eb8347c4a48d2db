#include "SaidaConsola.h"

#include <unistd.h>

#include <cerrno>

SaidaConsola::SaidaConsola(std::ostream& stream, int fd)
    : stream_(stream), anterior_(stream.rdbuf()), fd_(fd) {
  setp(buffer_, buffer_ + sizeof buffer_);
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

int SaidaConsola::sync() { return despeja() ? 0 : -1; }

bool SaidaConsola::despeja() {
  const char* inicio = pbase();
  bool escrito = true;
  while (inicio < pptr()) {
    const ssize_t n = ::write(fd_, inicio, static_cast<size_t>(pptr() - inicio));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      escrito = false;
      break;
    }
    inicio += n;
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return escrito;
}
