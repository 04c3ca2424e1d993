#!/usr/bin/python3
"""Validates JSON Lines of verification records against their schema:
validate_records.py SCHEMA RECORDS.jsonl. Exits 1 naming the first line that fails, 0 when all pass."""
import json
import sys

from jsonschema import Draft202012Validator


def main():
    schema_path, records_path = sys.argv[1], sys.argv[2]
    with open(schema_path, encoding="utf-8") as schema_file:
        schema = json.load(schema_file)
    Draft202012Validator.check_schema(schema)
    validator = Draft202012Validator(schema)
    count = 0
    with open(records_path, encoding="utf-8") as records:
        for number, line in enumerate(records, start=1):
            errors = sorted(validator.iter_errors(json.loads(line)), key=lambda error: list(error.path))
            if errors:
                print(f"line {number}: {errors[0].json_path}: {errors[0].message}")
                return 1
            count += 1
    print(f"{count} records valid")
    return 0 if count else 1


if __name__ == "__main__":
    sys.exit(main())
