\
S\
./s\
ts\
import {
  a,
  b,
} from 'x' with { type: 'json' };
const d = await r.json();
