#!/usr/bin/env python3
"""Reads mailto addresses, one a line, from the file named first and prints for each one
JSON line {"to": ..., "subject": ..., "body": ..., "keys": [...]} as Python's urllib.parse
reads it (the recipient unquoted, the query split strictly)."""
import json
import sys
from urllib.parse import parse_qs, unquote, urlsplit

with open(sys.argv[1], encoding="utf-8") as lines:
    for line in lines:
        line = line.rstrip("\n")
        if not line:
            continue
        parts = urlsplit(line)
        query = parse_qs(parts.query, keep_blank_values=True, strict_parsing=True, errors="strict")
        print(json.dumps({
            "scheme": parts.scheme,
            "to": unquote(parts.path, errors="strict"),
            "subject": query.get("subject", [None])[0],
            "body": query.get("body", [None])[0],
            "keys": sorted(query.keys()),
        }))
