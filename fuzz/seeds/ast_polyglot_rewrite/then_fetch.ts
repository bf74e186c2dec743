"/users"\
UserSchema\
./schemas/user\
ts\
import { api } from './api';
import type { User } from './types';

export function loadUsers() {
  return fetch('/users').then((res) => res.json());
}
