#!/usr/bin/env python3
"""What .ci/run says of CI's jobs, from what CTest writes for machines.

usage: relatorio.py lista    < ctest --show-only=json-v1
           each job, with the jobs it needs and its labels
       relatorio.py nomes    < ctest --show-only=json-v1
           the jobs' names, one a line
       relatorio.py junit FILE
           a table of the jobs of a run (result, time, log) from its JUnit
           report, and the closing line: passed, failed and not run apart;
           fails if any job did not pass
"""
import json
import os
import sys
import xml.etree.ElementTree as ET


def propriedade(teste, nome):
    return next((p["value"] for p in teste.get("properties", []) if p["name"] == nome), [])


def main():
    if sys.argv[1:2] in (["lista"], ["nomes"]):
        testes = json.load(sys.stdin)["tests"]
        for t in testes:
            if sys.argv[1] == "nomes":
                print(t["name"])
                continue
            precisa = propriedade(t, "FIXTURES_REQUIRED")
            linha = f"{t['name']:<16} labels {','.join(propriedade(t, 'LABELS')) or '-':<10}"
            print((linha + (f" after {' '.join(precisa)}" if precisa else "")).rstrip())
        return 0
    if sys.argv[1:2] != ["junit"] or len(sys.argv) != 3:
        sys.exit(__doc__)
    casos = ET.parse(sys.argv[2]).getroot().iter("testcase")
    contas = {"passed": 0, "failed": 0, "not run": 0}
    print(f"\n== Jobs\n{'job':<16} {'result':<8} {'time':>8}  log")
    for caso in casos:
        nome = caso.get("name")
        resultado = {"run": "passed", "fail": "failed"}.get(caso.get("status"), "not run")
        contas[resultado] += 1
        log = os.path.join("build-ci", nome + ".log")
        porque = caso.find("skipped")
        nota = log if os.path.exists(log) else (porque.get("message") if porque is not None else "")
        print(f"{nome:<16} {resultado:<8} {float(caso.get('time') or 0):>7.0f}s  {nota}")
    print(f"jobs: {contas['passed']} passed, {contas['failed']} failed, "
          f"{contas['not run']} not run")
    return 0 if contas["failed"] == contas["not run"] == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
