#!/usr/bin/env python3
"""Runs the program on a dialogue's input and compares what it writes, byte
for byte, with the expected output. The program must end by itself, with exit
status 0 and nothing on standard error.

usage: dialogo.py [--crlf] [--prazo SECONDS] [-k PATTERN] CASE.in CASE.out PROGRAM [ARGUMENT...]
       dialogo.py [--crlf] [--prazo SECONDS] [-k PATTERN] --pasta FOLDER PROGRAM [ARGUMENT...]

With --pasta, every case of FOLDER, each a unittest test named after it:
each NAME.in with its NAME.out (with --crlf, NAME.windows.out where there is
one); -k runs only the cases whose name it matches. PROGRAM with its
arguments may be a wrapper, such as valgrind or wine, around the program.
With --crlf, each CRLF that the program writes is read as LF, as Windows
writes line ends in text mode. --prazo is how long the program may run on
one case before it is killed and the case fails: give it less than any outer
limit, such as CTest's, so that this one is met first and says so.
"""
import argparse
import difflib
import os
import re
import subprocess

import apoio

# What wine itself may write on standard error as a process ends, when one of
# its own threads loses its server: "wine client error:THREAD: " and, if the
# process lives long enough, the reason. The program writes nothing like it.
AVISO_DO_WINE = re.compile(rb"wine client error:[0-9a-f]+: [^\n]*\n?\Z")


def do_programa(erro):
    """Standard error `erro` without what wine added at its end."""
    return AVISO_DO_WINE.sub(b"", erro)


def compara(entrada, esperado, comando, crlf):
    """What is wrong with the run of `comando` on the input file `entrada`
    against the expected output file `esperado`: a line each; none if all
    is right."""
    with open(entrada, "rb") as f:
        dados = f.read()
    with open(esperado, "rb") as f:
        saida_esperada = f.read()
    try:
        r = subprocess.run(comando, input=dados, capture_output=True, timeout=apoio.PRAZO)
    except subprocess.TimeoutExpired:
        return [f"the program did not end within {apoio.PRAZO:g} s"]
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
    return falhas


def caso(entrada, esperado, crlf):
    """The row of a table that runs the dialogue of `entrada` against
    `esperado`, named after the input's file."""
    def verifica(c):
        falhas = compara(entrada, esperado, c.programa, crlf)
        assert not falhas, "\n".join([f"{entrada}:"] + falhas)
    return apoio.Caso(os.path.splitext(os.path.basename(entrada))[0], verifica)


def casos_da_pasta(pasta, crlf):
    """The case of each NAME.in of folder `pasta`, against NAME.out (with
    `crlf`, NAME.windows.out where there is one)."""
    casos = []
    for nome in sorted(os.listdir(pasta)):
        if nome.endswith(".in"):
            base = os.path.join(pasta, nome[:-3])
            windows = base + ".windows.out"
            casos.append(caso(base + ".in", windows if crlf and os.path.exists(windows)
                              else base + ".out", crlf))
    return casos


def main():
    parser = apoio.opcoes_comuns(argparse.ArgumentParser(description=__doc__.split("\n\n")[0]))
    parser.add_argument("--crlf", action="store_true", help="read each CRLF written as LF")
    parser.add_argument("--pasta", metavar="FOLDER", help="every case of FOLDER")
    parser.add_argument("resto", nargs=argparse.REMAINDER,
                        metavar="[CASE.in CASE.out] PROGRAM [ARGUMENT...]")
    a, argv = apoio.le_opcoes(parser)
    if a.pasta:
        casos, comando = casos_da_pasta(a.pasta, a.crlf), a.resto
        if not casos:
            parser.error(f"no case in {a.pasta}")
    else:
        if len(a.resto) < 2:
            parser.error("the case's input and expected output are missing")
        casos, comando = [caso(a.resto[0], a.resto[1], a.crlf)], a.resto[2:]
    if not comando:
        parser.error("the program to run is missing")
    apoio.corre_tabela("dialogo", casos, comando, argv)


if __name__ == "__main__":
    main()
