#!/usr/bin/env python3
"""Whole-process benchmark: a long scripted session through the program and
through two baselines, side by side.

- long session: CYCLES cycles of list, consult one, cite all seven, then
  leave; compared with a replay of the same output bytes, one write per line;
- peak memory of that session, compared with a minimal iostream program that
  writes the first screen and quits;
- start and quit: the program told to leave at once, compared with that
  minimal program.

It measures and reports; it does not fail on a figure.

usage: sessao.py MEASURER PROGRAM MINIMAL REPLAY [--ciclos N] [--repeticoes N]
                 [--variante NAME=PROGRAM ...]

Each --variante is another build of the program (another output path, say),
run in the long session beside the others and reported against the replay.

MEASURER is bench_mede, which runs each command and reads its wall time and
peak memory.
"""
import argparse
import os
import statistics
import subprocess
import tempfile

REFERENCIAS = ["L0004", "P0026", "L0003", "W1026", "L0093", "P1032", "P1019"]


def sessao_longa(ciclos):
    citar = "3\n" + "S\n".join(r + "\n" for r in REFERENCIAS) + "N\n\n"
    return ("1\n\n" + "2\nP1019\n\n" + citar) * ciclos + "4\n"


def corre(medidor, comando, entrada):
    """One run of `comando`, stdin from the file `entrada`, stdout to
    /dev/null: (wall seconds, processor seconds, peak resident KiB)."""
    r = subprocess.run([medidor, "1", entrada, os.devnull] + comando,
                       capture_output=True, text=True, check=True)
    parede, cpu, memoria = map(int, r.stdout.split())
    return parede / 1e6, cpu / 1e6, memoria


def mede(medidor, casos, repeticoes):
    """Runs the cases in turn, `repeticoes` rounds, so that a change in the
    machine's load falls on all of them alike; for each, the median wall and
    processor times and the largest peak memory."""
    corridas = {nome: [] for nome in casos}
    for _ in range(repeticoes):
        for nome, (comando, entrada) in casos.items():
            corridas[nome].append(corre(medidor, comando, entrada))
    return {nome: (statistics.median(c[0] for c in cs), statistics.median(c[1] for c in cs),
                   max(c[2] for c in cs))
            for nome, cs in corridas.items()}


def main():
    args = argparse.ArgumentParser()
    args.add_argument("medidor")
    args.add_argument("programa")
    args.add_argument("minimo")
    args.add_argument("replay")
    args.add_argument("--ciclos", type=int, default=2000)
    args.add_argument("--repeticoes", type=int, default=15)
    args.add_argument("--variante", action="append", default=[], metavar="NAME=PROGRAM")
    a = args.parse_args()

    # One processor for every run: moving between processors is the largest
    # source of noise in these times.
    if hasattr(os, "sched_setaffinity"):
        os.sched_setaffinity(0, {max(os.sched_getaffinity(0))})

    with tempfile.TemporaryDirectory() as pasta:
        longa = os.path.join(pasta, "longa.in")
        sair = os.path.join(pasta, "sair.in")
        gravada = os.path.join(pasta, "longa.out")
        with open(longa, "w") as f:
            f.write(sessao_longa(a.ciclos))
        with open(sair, "w") as f:
            f.write("4\n")
        with open(longa, "rb") as e, open(gravada, "wb") as s:
            subprocess.run([a.programa], stdin=e, stdout=s, check=True)
        tamanho = os.path.getsize(gravada)
        linhas = open(gravada, "rb").read().count(b"\n")

        variantes = dict(v.split("=", 1) for v in a.variante)
        longas = mede(a.medidor, {"program, long session": ([a.programa], longa),
                                  "replay, one write a line": ([a.replay, gravada], longa),
                                  **{nome: ([programa], longa)
                                     for nome, programa in variantes.items()}},
                      a.repeticoes)
        curtas = mede(a.medidor, {"program, start and quit": ([a.programa], sair),
                                  "minimal iostream program": ([a.minimo], sair)},
                      10 * a.repeticoes)

    print(f"long session: {a.ciclos} cycles, {linhas} lines, {tamanho} bytes written")
    print(f"{'run':<28}{'wall ms':>10}{'cpu ms':>10}{'peak KiB':>10}")
    medidas = {**longas, **curtas}
    for nome, (parede, cpu, memoria) in medidas.items():
        print(f"{nome:<28}{parede * 1000:>10.2f}{cpu * 1000:>10.2f}{memoria:>10}")

    def razao(a_, b_, i):
        return medidas[a_][i] / medidas[b_][i]

    print("ratios, medians of interleaved runs (target in brackets):")
    for nome, r, alvo in [
            ("long session / replay, wall time",
             razao("program, long session", "replay, one write a line", 0), 1.25),
            ("long session / minimal, peak memory",
             razao("program, long session", "minimal iostream program", 2), 1.1),
            ("start and quit / minimal, wall time",
             razao("program, start and quit", "minimal iostream program", 0), 1.15)]:
        estado = "within" if r <= alvo else "ABOVE"
        print(f"  {nome:<38}{r:6.2f}  (<= {alvo}: {estado})")
    for nome in variantes:
        print(f"  {nome + ' / replay, wall time':<38}"
              f"{razao(nome, 'replay, one write a line', 0):6.2f}")


if __name__ == "__main__":
    main()
