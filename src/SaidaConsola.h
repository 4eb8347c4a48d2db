#ifndef CATALOGO_SAIDACONSOLA_H_
#define CATALOGO_SAIDACONSOLA_H_

#include <array>
#include <cstdio>
#include <ostream>
#include <streambuf>

// The buffer behind a stream's writes to a C stream such as stdout: collects
// what is written and hands it over at each flush (so at each end of line
// and before each read) with one fwrite and one fflush, so that each flush
// makes one system write. The C stream is made unbuffered, since this buffer
// is enough, so construct this before anything is written to it. While it
// lives, it is the buffer of the stream given to it.
class SaidaConsola : public std::streambuf {
 public:
  SaidaConsola(std::ostream& stream, std::FILE* destino);
  SaidaConsola(const SaidaConsola&) = delete;
  SaidaConsola& operator=(const SaidaConsola&) = delete;
  // Writes what is left and gives the stream its former buffer back.
  ~SaidaConsola() override;

  // The error number that the system gave for the first write that failed,
  // or 0 while none has (or when it gave none). The stream shows the failure
  // itself: a failed write makes it bad.
  int erro() const { return erro_; }

 protected:
  int_type overflow(int_type c) override;
  // Copies a text that fits at once; a longer one goes the base class's
  // way, which hands the buffer over each time it is full.
  std::streamsize xsputn(const char_type* s, std::streamsize n) override;
  int sync() override;

 private:
  // Hands the whole buffer over and empties it. False on a write error,
  // after which what it held is dropped.
  bool despeja();

  std::ostream& stream_;
  std::streambuf* anterior_;
  std::FILE* destino_;
  int erro_ = 0;
  std::array<char, 8192> buffer_{};
};

#endif  // CATALOGO_SAIDACONSOLA_H_
