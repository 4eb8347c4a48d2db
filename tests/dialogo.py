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


def separa_opcoes(argumentos, bandeiras=(), com_valor=()):
    """Takes the options that lead `argumentos`: each of `bandeiras` alone,
    each of `com_valor` with the argument after it as its value. Yields a
    dict of the options given, with True or their values, and the rest."""
    dadas = {}
    while argumentos[:1] and argumentos[0] in bandeiras + com_valor:
        if argumentos[0] in bandeiras:
            dadas[argumentos[0]] = True
            argumentos = argumentos[1:]
        else:
            if len(argumentos) < 2:
                sys.exit(f"{argumentos[0]} needs a value")
            dadas[argumentos[0]] = argumentos[1]
            argumentos = argumentos[2:]
    return dadas, argumentos


def main():
    opcoes, argumentos = separa_opcoes(sys.argv[1:], ("--crlf",), ("--prazo",))
    crlf = "--crlf" in opcoes
    prazo = float(opcoes.get("--prazo", 60))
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
