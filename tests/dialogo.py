#!/usr/bin/env python3
"""Runs the program on one dialogue's input and compares what it writes, byte
for byte, with the expected output. The program must end by itself, with exit
status 0 and nothing on standard error.

usage: dialogo.py [--crlf] [--prazo SECONDS] CASE.in CASE.out PROGRAM [ARGUMENT...]

PROGRAM with its arguments may be a wrapper, such as valgrind or wine, around
the program. With --crlf, each CRLF that the program writes is read as LF, as
Windows writes line ends in text mode. --prazo is how long the program may
run before it is killed and the case fails (60 s): give it less than any
outer limit, such as CTest's, so that this one is met first and says so.
"""
import difflib
import re
import subprocess
import sys

# What wine itself may write on standard error as a process ends, when one of
# its own threads loses its server: "wine client error:THREAD: " and, if the
# process lives long enough, the reason. The program writes nothing like it.
AVISO_DO_WINE = re.compile(rb"wine client error:[0-9a-f]+: [^\n]*\n?\Z")


def do_programa(erro):
    """Standard error `erro` without what wine added at its end."""
    return AVISO_DO_WINE.sub(b"", erro)


def main():
    argumentos = sys.argv[1:]
    crlf = False
    prazo = 60.0
    while argumentos[:1] in (["--crlf"], ["--prazo"]):
        if argumentos[0] == "--crlf":
            crlf = True
            argumentos = argumentos[1:]
        else:
            prazo = float(argumentos[1])
            argumentos = argumentos[2:]
    if len(argumentos) < 3:
        sys.exit(__doc__.split("\n\n")[1])
    entrada, esperado = argumentos[:2]
    comando = argumentos[2:]
    with open(entrada, "rb") as f:
        dados = f.read()
    with open(esperado, "rb") as f:
        saida_esperada = f.read()
    try:
        r = subprocess.run(comando, input=dados, capture_output=True, timeout=prazo)
    except subprocess.TimeoutExpired:
        print(f"the program did not end within {prazo:g} s")
        return 1
    saida = r.stdout.replace(b"\r\n", b"\n") if crlf else r.stdout
    falhas = []
    if r.returncode != 0:
        falhas.append(f"exit status {r.returncode}, expected 0")
    if do_programa(r.stderr):
        falhas.append(f"standard error: {r.stderr[:4000]!r}")
    if saida != saida_esperada:
        linhas = lambda b: [repr(l) for l in b.splitlines(keepends=True)]
        falhas.append("output differs (repr of each line):")
        falhas.extend(difflib.unified_diff(linhas(saida_esperada), linhas(saida),
                                           "expected", "actual", lineterm=""))
    for f in falhas:
        print(f)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
